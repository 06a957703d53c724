/*
 * Tests how a runner's look follows the game: selections, level loads, speed, god mode and the
 * finish arrive as static events, and the look answers by swapping pooled models and painting
 * materials, particles and trails. The fixture builds pooler, manager and runner in that order and
 * steps once, so each test starts with the default character already worn. Tests then fire an
 * event and read the result directly, stepping only where animation, trails or a pulse need
 * frames. Colours announced by the look are collected in `Fired`, which tests clear before
 * counting.
 */
#include "characters/Character.h"
#include "characters/CharacterManager.h"
#include "characters/CharacterModel.h"
#include "characters/IndicatorColorLink.h"
#include "core/Hub.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"
#include "game/GameValues.h"
#include "gameplay/godmode/GodModeIndicator.h"
#include "gameplay/godmode/GodModeManager.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"
#include "utility/pool/GenericPool.h"
#include "utility/pool/GenericPooler.h"
#include "utility/pool/PoolingExt.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

// Compares all four channels, alpha included, by squared distance. The limit of 1e-10 is a
// distance of 0.00001, so rounding passes while a difference of 0.001 in one channel (1e-6
// squared) does not.
bool Same(const eng::Color& a, const eng::Color& b)
{
    const eng::Color d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Builds a catalogue entry with a model template. The pricing is not written, as nothing in these
// tests sets or checks it.
std::shared_ptr<CharacterData> Data(std::string id, std::shared_ptr<eng::Template> prefab, eng::Color color,
                                    eng::Color godColor)
{
    auto data = std::make_shared<CharacterData>();
    ContentField<std::string>(*data, "_id") = std::move(id);
    ContentField<std::shared_ptr<eng::Template>>(*data, "_prefab") = std::move(prefab);
    ContentField<eng::Color>(*data, "_color") = color;
    ContentField<eng::Color>(*data, "_godModeColor") = godColor;
    return data;
}

/// A runner dressed by a `Character`, a catalogue of three characters (two on an animated model,
/// one on a model without animators) and a generic pooler, built as the loader builds a scene.
class CharacterPresentationTest : public GameFixture {
protected:
    // Builds the scene in the order the parts depend on each other. Manager and runner are filled
    // in while their objects are inactive, so neither wakes up with missing references.
    CharacterPresentationTest()
    {
        Character::ResetStatics();
        CharacterManager::ResetStatics();
        GodModeManager::ResetStatics();
        PoolingExt::Reset();
        // Anything above plain information counts as a problem, which lets tests assert that a
        // call was accepted without complaint.
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (level != eng::LogLevel::Info && level != eng::LogLevel::Debug) {
                Problems.emplace_back(line);
            }
        });
        eng::Content::SetRoot(SIGHTRUN_CHARACTER_TEST_CONTENT);
        Walker = eng::AssetDatabase::LoadTemplate("templates/Walker");
        Statue = eng::AssetDatabase::LoadTemplate("templates/Statue");
        BodyMaterial = eng::AssetDatabase::Load<eng::Material>("assets/Body");

        Tourist = Data("Tourist", Walker, {0.9f, 0.5f, 0.2f, 1.0f}, {1.0f, 0.8f, 0.2f, 1.0f});
        Jogger = Data("Jogger", Walker, {0.8f, 0.1f, 0.2f, 1.0f}, {1.0f, 0.5f, 0.5f, 1.0f});
        auto statue = Data("Statue", Statue, {0.5f, 0.5f, 0.5f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f});
        auto list = std::make_shared<CharacterList>();
        ContentField<std::shared_ptr<CharacterData>>(*list, "_defaultCharacter") = Tourist;
        // The first two characters share the Walker template and so one pool, while the third has
        // its own. Switching between the first two reuses a model; switching to the third gives it
        // back.
        ContentField<std::vector<std::shared_ptr<CharacterData>>>(*list, "_characters") = {Tourist, Jogger, statue};

        // Made before the runner, whose look takes its models from the generic pools.
        GameScene->CreateObject("Poolers").AddComponent<GenericPooler>();

        eng::SceneObject& managerObject = GameScene->CreateObject("Characters");
        managerObject.SetActive(false);
        Manager = &managerObject.AddComponent<CharacterManager>();
        ContentField<std::shared_ptr<CharacterList>>(*Manager, "_characterList") = list;
        Manager->DefaultColors = Pairs;
        managerObject.SetActive(true);

        Runner = &GameScene->CreateObject("Runner");
        Runner->SetActive(false);
        eng::SceneObject& body = Runner->CreateChild("Model");
        eng::SceneObject& parent = body.CreateChild("Parent");
        eng::SceneObject& speed = Runner->CreateChild("Speed");
        Speed = &speed.AddComponent<eng::ParticleSystem>();
        DefaultTrail = &Runner->CreateChild("DefaultTrail").AddComponent<eng::TrailRenderer>();
        BackingTrail = &Runner->CreateChild("BackingTrail").AddComponent<eng::TrailRenderer>();
        Look = &Runner->AddComponent<Character>();
        Look->DefaultCharacterData = Tourist;
        Look->CharacterMaterial = CharacterMaterial;
        Look->DefaultCharacterMaterial = DefaultMaterial;
        Look->Parent = &parent.GetTransform();
        Look->DefaultTrail = DefaultTrail;
        Look->BackingTrail = BackingTrail;
        Look->VolotilePS = Speed;
        Look->Body = &body;
        Runner->SetActive(true);

        // Subscribed before the step below, so the start-up selection is the first entry of
        // `Fired`.
        Keep(Character::ColorChanged.Subscribe([this](const Colors& colors) { Fired.push_back(colors); }));
        Step(); // the manager's first frame selects the default character
    }
    // Takes the listener away before `Problems` is destroyed. The statics are reset while the
    // world still exists, since the base destructor removes it afterwards.
    ~CharacterPresentationTest() override
    {
        eng::Log::SetListener({});
        Character::ResetStatics();
        CharacterManager::ResetStatics();
        GodModeManager::ResetStatics();
        PoolingExt::Reset();
    }

    // Stores the level before firing the event, so that a handler reading the current level sees
    // the new one.
    void LoadLevel(int level)
    {
        GameValues::SetCurrentLevel(level);
        Hub::LevelLoaded.Fire(level);
    }

    // Needs a pool that already exists for the template: the result of the search is dereferenced
    // directly. The Walker pool exists from the fixture's first step on.
    GenericPool& PoolOf(const std::shared_ptr<eng::Template>& prefab)
    {
        return *PoolingExt::GenericPooler()->FindPool(*prefab);
    }

    // Four different default colours, none of them the default character's own, so a worn colour
    // shows whether it came from a pair or from the character.
    const std::vector<Colors> Pairs{{{0.1f, 0.2f, 0.9f, 1.0f}, {0.5f, 0.6f, 1.0f, 1.0f}},
                                    {{0.9f, 0.2f, 0.5f, 1.0f}, {1.0f, 0.6f, 0.8f, 1.0f}},
                                    {{0.3f, 0.8f, 0.3f, 1.0f}, {0.7f, 1.0f, 0.5f, 1.0f}},
                                    {{0.6f, 0.4f, 0.8f, 1.0f}, {0.8f, 0.7f, 1.0f, 1.0f}}};
    std::shared_ptr<eng::Template> Walker;
    std::shared_ptr<eng::Template> Statue;
    std::shared_ptr<eng::Material> BodyMaterial;
    // Two separate materials, so that a test can see which one a selection painted.
    std::shared_ptr<eng::Material> CharacterMaterial = std::make_shared<eng::Material>();
    std::shared_ptr<eng::Material> DefaultMaterial = std::make_shared<eng::Material>();
    std::shared_ptr<CharacterData> Tourist;
    std::shared_ptr<CharacterData> Jogger;
    CharacterManager* Manager = nullptr;
    eng::SceneObject* Runner = nullptr;
    Character* Look = nullptr;
    eng::ParticleSystem* Speed = nullptr;
    eng::TrailRenderer* DefaultTrail = nullptr;
    eng::TrailRenderer* BackingTrail = nullptr;
    std::vector<Colors> Fired;
    std::vector<std::string> Problems;
};

TEST_F(CharacterPresentationTest, SelectingACharacterAttachesItsModelAndPaintsBothMaterials)
{
    ASSERT_EQ(Fired.size(), 1u) << "the start-up selection applies the default character's colours";
    EXPECT_TRUE(Same(DefaultMaterial->GetColor(), Tourist->Color()));
    EXPECT_TRUE(Same(CharacterMaterial->GetColor(), Tourist->Color()));

    CharacterManager::SetCharacter("Jogger");
    // One material always belongs to the default character and the other to whoever is selected.
    // With another character on, the two must differ.
    EXPECT_TRUE(Same(DefaultMaterial->GetColor(), Tourist->Color())) << "the default keeps its own colour";
    EXPECT_TRUE(Same(CharacterMaterial->GetColor(), Jogger->Color()));
    EXPECT_TRUE(Same(Speed->Main.StartColor.Min, Jogger->Color()));
    ASSERT_EQ(Fired.size(), 2u);
    EXPECT_TRUE(Same(Fired.back().DefaultColor, Jogger->Color()));
    EXPECT_TRUE(Same(Fired.back().GodModeColor, Jogger->GodModeColor()));

    CharacterModel* model = Look->AttachedModel();
    ASSERT_NE(model, nullptr);
    eng::Transform& placed = model->GetTransform();
    // The model hangs under the look's parent with a zero offset and unit scale, whatever its
    // transform was in the pool.
    EXPECT_EQ(placed.Parent(), Look->Parent.Get());
    EXPECT_EQ(placed.LocalPosition(), eng::Vec3(0.0f));
    EXPECT_EQ(placed.LocalScale(), eng::Vec3(1.0f));
    EXPECT_EQ(model->Owner().Layer(), eng::Layers::NameToLayer("Default"));
    EXPECT_TRUE(model->Owner().ActiveInHierarchy());
    // Both characters use the same template. Had the new model been taken before the old one went
    // back, the pool would have made a second and would now hold one spare.
    EXPECT_EQ(PoolOf(Walker).AvailableElementsCount(), 0) << "the model before went back and was taken again";
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

TEST_F(CharacterPresentationTest, TheDefaultCharacterWearsItsOwnColoursOnTheFirstLevelAndFreshPairsLater)
{
    // Level 0 is the first level, where no pair is drawn.
    LoadLevel(0);
    EXPECT_TRUE(Same(Look->CurrentColor(), Tourist->Color()));
    EXPECT_TRUE(Same(DefaultMaterial->GetColor(), Tourist->Color()));

    eng::Color previous = Tourist->Color();
    // The previous colour starts as the character's own, which no pair contains, so the comparison
    // gains its meaning from the second round on.
    for (int level = 1; level <= 12; ++level) {
        Fired.clear();
        LoadLevel(level);
        ASSERT_EQ(Fired.size(), 1u);
        const Colors worn = Fired.front();
        bool fromPairs = false;
        for (const Colors& pair : Pairs) {
            // Both colours must come from the same pair; the default colour of one with the god
            // mode colour of another does not count.
            fromPairs =
                fromPairs || (Same(pair.DefaultColor, worn.DefaultColor) && Same(pair.GodModeColor, worn.GodModeColor));
        }
        EXPECT_TRUE(fromPairs) << "level " << level;
        EXPECT_FALSE(Same(worn.DefaultColor, previous)) << "level " << level << " repeats the level before";
        EXPECT_TRUE(Same(DefaultMaterial->GetColor(), worn.DefaultColor));
        EXPECT_TRUE(Same(CharacterMaterial->GetColor(), worn.DefaultColor));
        previous = worn.DefaultColor;
    }

    // Any other character always wears its own colours.
    CharacterManager::SetCharacter("Jogger");
    LoadLevel(13);
    EXPECT_TRUE(Same(Look->CurrentColor(), Jogger->Color()));
    EXPECT_TRUE(Same(DefaultMaterial->GetColor(), Tourist->Color()));
}

TEST_F(CharacterPresentationTest, ChangingCharacterForgetsTheRememberedDefaultColour)
{
    // With two pairs, a remembered colour leaves exactly one choice. That makes a kept memory
    // visible, as the second load would then differ in all 40 trials.
    Manager->DefaultColors = {Pairs[0], Pairs[1]};
    eng::Random::Seed(7);
    int repeats = 0;
    for (int trial = 0; trial < 40; ++trial) {
        LoadLevel(1);
        const eng::Color worn = Look->CurrentColor();
        // Selects the character that is already worn. The event fires even so, and the look must
        // forget the last colour on it.
        CharacterManager::SetCharacter("Tourist");
        LoadLevel(2);
        repeats += Same(Look->CurrentColor(), worn) ? 1 : 0;
    }
    // With the memory kept the second load could never repeat; cleared, it picks either pair.
    EXPECT_GT(repeats, 0);
    // Forty repeats would mean that the pick is stuck on one pair and not drawn anew.
    EXPECT_LT(repeats, 40);
}

TEST_F(CharacterPresentationTest, ALevelLoadTakesTheModelAgainAndReturnsTheOldOneClean)
{
    CharacterModel* first = Look->AttachedModel();
    ASSERT_NE(first, nullptr);
    auto lockedLook = std::make_shared<eng::Material>();
    // Leaves two kinds of change on the model, a replaced material and a colour, because both must
    // be gone when it returns to the pool.
    first->OverrideMaterial(lockedLook);
    first->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
    Step();
    // Confirms that there is a property block to clean up; otherwise the check after the reload
    // would prove nothing.
    ASSERT_TRUE(first->Renderers().front()->HasPropertyBlock());

    // True for a model as its template made it: two renderers with the body and skin materials, in
    // that order, and no property block on either. Materials are compared by pointer, so a
    // lookalike does not pass.
    auto authored = [&](CharacterModel& model) {
        const auto& renderers = model.Renderers();
        return renderers.size() == 2 && renderers[0]->SharedMaterial() == BodyMaterial &&
               renderers[1]->SharedMaterial() == eng::AssetDatabase::Load<eng::Material>("assets/Skin") &&
               !renderers[0]->HasPropertyBlock() && !renderers[1]->HasPropertyBlock();
    };

    LoadLevel(0);
    // The level load returns the model and takes one again. The pool holds a single model, so the
    // same pointer comes back, cleaned by the round trip.
    ASSERT_EQ(Look->AttachedModel(), first) << "the only model of the pool is taken again";
    EXPECT_TRUE(authored(*first));
    EXPECT_TRUE(first->Owner().ActiveInHierarchy());

    // The other template has its own pool, so this time the Walker model stays behind: one
    // available, none in use, inactive and moved under the pool's parent.
    CharacterManager::SetCharacter("Statue");
    GenericPool& pool = PoolOf(Walker);
    EXPECT_EQ(pool.AvailableElementsCount(), 1);
    EXPECT_FALSE(pool.HasInUseElements());
    EXPECT_FALSE(first->IsCommissioned());
    EXPECT_FALSE(first->Owner().ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), pool.Parent.Get());
    EXPECT_TRUE(authored(*first));
    ASSERT_NE(Look->AttachedModel(), nullptr);
    EXPECT_NE(Look->AttachedModel(), first);
}

TEST_F(CharacterPresentationTest, TheModelIdlesRunsWhileHeldAndPlaysItsSkillAtTheFinish)
{
    CharacterModel* model = Look->AttachedModel();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->Animators().size(), 1u);
    eng::Animator& animator = *model->Animators().front();
    Step();
    EXPECT_TRUE(animator.GetBool(CharacterModel::Idle));

    InputController::PointerDown.Fire();
    // The parameter changes as soon as the event fires; the animator needs the frame below to
    // enter its new state.
    EXPECT_FALSE(animator.GetBool(CharacterModel::Idle));
    Step();
    EXPECT_TRUE(animator.IsInState("Run"));
    PlayerController::StateChanged.Fire(PlayerController::State::Launch);
    EXPECT_FALSE(animator.IsTriggerSet(CharacterModel::Skill)) << "only the finish plays the skill";

    PlayerController::StateChanged.Fire(PlayerController::State::Finish);
    // Read before the step, while the trigger is still set; the next frame uses it to enter the
    // finish state.
    EXPECT_TRUE(animator.IsTriggerSet(CharacterModel::Skill));
    EXPECT_TRUE(animator.GetBool(CharacterModel::Idle));
    Step();
    EXPECT_TRUE(animator.IsInState("Finish"));

    // A model without animators takes the same calls without complaint.
    CharacterManager::SetCharacter("Statue");
    ASSERT_NE(Look->AttachedModel(), nullptr);
    // Confirms that the model really has no animators, so the events below do test the empty case.
    EXPECT_TRUE(Look->AttachedModel()->Animators().empty());
    Step();
    PlayerController::StateChanged.Fire(PlayerController::State::Finish);
    InputController::PointerDown.Fire();
    Step();
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

TEST_F(CharacterPresentationTest, SpeedParticlesFollowSpeedAndGodModeUnlessSwitchedOff)
{
    PlayerController::SpeedChanged.Fire(1.0f);
    EXPECT_TRUE(Speed->Owner().ActiveSelf());
    EXPECT_TRUE(Speed->IsEmitting());
    // At low speed the particles stop being emitted but their object stays active, unlike in god
    // mode, where the object itself is switched off.
    PlayerController::SpeedChanged.Fire(0.3f);
    EXPECT_TRUE(Speed->Owner().ActiveSelf());
    EXPECT_FALSE(Speed->IsEmitting());

    // Switched on by hand, so that the checks below can see god mode turn the trail off and
    // leaving it turn the trail on again.
    BackingTrail->Emitting = true;
    GodModeManager::StateChange.Fire(true);
    EXPECT_FALSE(Speed->Owner().ActiveSelf());
    EXPECT_FALSE(BackingTrail->Emitting);
    GodModeManager::StateChange.Fire(false);
    EXPECT_TRUE(BackingTrail->Emitting);
    // Leaving god mode brings back the trail but not the particles, which wait for a speed to be
    // reported.
    EXPECT_FALSE(Speed->Owner().ActiveSelf()) << "off until the next speed change";

    Look->UseVolotilePS = false;
    // The speeds lie on both sides of the emission limit: 0.3 did not emit above and 1.0 did. With
    // the switch off, none of them may activate the object.
    for (const float speed : {0.0f, 0.3f, 0.5f, 1.0f, 5.0f}) {
        PlayerController::SpeedChanged.Fire(speed);
        EXPECT_FALSE(Speed->Owner().ActiveSelf()) << "speed " << speed;
    }
}

TEST_F(CharacterPresentationTest, TheLookFollowsTheGameOnlyWhileEnabledAndOncePerChange)
{
    Fired.clear();
    Look->SetEnabled(false);
    // The manager still changes the character while the look is off. The look just does not hear
    // of it, nor of the level load.
    CharacterManager::SetCharacter("Jogger");
    LoadLevel(2);
    EXPECT_TRUE(Fired.empty()) << "a disabled look paints nothing";

    // Enabled again (twice over), it answers each change exactly once.
    Look->SetEnabled(true);
    Look->SetEnabled(false);
    Look->SetEnabled(true);
    CharacterManager::SetCharacter("Tourist");
    // A subscription left over from the first enabling would give two entries here. The count also
    // shows that enabling alone announces no colour.
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_TRUE(Same(Fired.front().DefaultColor, Tourist->Color()));
}

TEST_F(CharacterPresentationTest, TheRunnerSwitchesModelTrailsAndPulseThroughItsLook)
{
    // The runner's code knows the look by its base type, so the calls below go through that
    // pointer and the results are read from the concrete parts.
    RunnerLook* look = Runner->GetComponentInChildren<RunnerLook>(true);
    ASSERT_EQ(look, Look);
    look->ToggleModel(false);
    EXPECT_FALSE(Look->Body->ActiveSelf());
    look->ToggleModel(true);
    EXPECT_TRUE(Look->Body->ActiveSelf());

    look->ToggleTrail(false);
    EXPECT_FALSE(DefaultTrail->Emitting);
    EXPECT_FALSE(BackingTrail->Emitting);
    look->ToggleTrail(true);
    // A trail gains points by moving, so the runner is shifted and a frame stepped; there must be
    // something to clear.
    Runner->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
    Step();
    ASSERT_GT(DefaultTrail->PointCount(), 0u);
    look->ClearTrail();
    EXPECT_EQ(DefaultTrail->PointCount(), 0u);
    EXPECT_EQ(BackingTrail->PointCount(), 0u);
    look->LaunchScaleEffect(); // no pulse below this runner: nothing happens
}

TEST_F(CharacterPresentationTest, TheGodModeMeterTakesTheGodModeColourWhileItsLinkIsEnabled)
{
    eng::SceneObject& meterObject = GameScene->CreateObject("GodModeIndicator");
    meterObject.SetActive(false);
    eng::SceneObject& root = meterObject.CreateChild("Meter");
    auto& meter = meterObject.AddComponent<GodModeIndicator>();
    meter.Root = &root;
    auto& link = meterObject.AddComponent<IndicatorColorLink>();
    meterObject.SetActive(true);
    // Starts the meter's scale effect, lets it run for 20 frames of 0.02 seconds, which is 0.4
    // seconds, and returns the colour the meter is left with.
    auto pulse = [&] {
        meter.EnableScaleEffect();
        Step(20);
        return meter.LeftLook().Color;
    };

    CharacterManager::SetCharacter("Jogger");
    EXPECT_TRUE(Same(pulse(), Jogger->GodModeColor()));

    // The link carries the colour from the look to the meter. Without it the next pulse must still
    // end in Jogger's (1.0, 0.5, 0.5) and not in Tourist's (1.0, 0.8, 0.2).
    link.SetEnabled(false);
    CharacterManager::SetCharacter("Tourist");
    EXPECT_TRUE(Same(pulse(), Jogger->GodModeColor())) << "an unlinked meter keeps its colour";
}

} // namespace
} // namespace sightrun::test
