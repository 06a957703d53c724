/*
 * Checks the shipped character models against the code that drives them, by instantiating the real
 * templates in a world. One test walks the catalogue for the parts a model needs, one runs a model
 * and freezes it back into its recorded pose, and one puts the shop's locked material on and takes
 * it off again. Logged warnings and errors are collected throughout and must be absent at the end
 * of each test.
 */
#include "characters/BoneRestorator.h"
#include "characters/CharacterList.h"
#include "characters/CharacterModel.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "gameplay/PlayPlayerSound.h"
#include "player/InputController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"
#include "tests/game/utility/ExpectNear.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

class CharacterModelContentTest : public GameFixture {
protected:
    // The listener is in place before the content root is set, so complaints raised while the
    // content is opened are collected too.
    CharacterModelContentTest()
    {
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Warning || level == eng::LogLevel::Error) {
                Problems.emplace_back(line);
            }
        });
        eng::Content::SetRoot(SIGHTRUN_CHARACTER_MODELS_CONTENT_DIR);
    }
    // Removes the listener while `Problems` still exists; the base class destroys the world only
    // after this class's members are gone.
    ~CharacterModelContentTest() override { eng::Log::SetListener({}); }

    std::vector<std::string> Problems;
};

TEST_F(CharacterModelContentTest, EveryCharacterOfTheCatalogueHasAWorkingModel)
{
    const auto list = eng::AssetDatabase::Load<CharacterList>("assets/characters/CharacterList");
    ASSERT_TRUE(list);
    std::map<CharacterPricing, int> pricings;
    for (const auto& data : list->Characters()) {
        ASSERT_TRUE(data);
        // The default character is left out by comparing pointers, so the minimums below count
        // characters that have to be obtained.
        if (data != list->DefaultCharacter()) {
            ++pricings[data->Pricing()];
        }
    }
    EXPECT_GE(pricings[CharacterPricing::Coins], 20);
    EXPECT_GE(pricings[CharacterPricing::RewardedVideo], 7);
    EXPECT_EQ(pricings[CharacterPricing::Vip], 1);

    for (const auto& data : list->Characters()) {
        SCOPED_TRACE(data->Id());
        ASSERT_TRUE(data->Prefab());
        eng::SceneObject* object = World().Instantiate(data->Prefab());
        ASSERT_NE(object, nullptr);
        auto* model = object->GetComponent<CharacterModel>();
        ASSERT_NE(model, nullptr);
        // The code below and the freezing test take the front animator and the front sound, so
        // exactly one of each is required.
        ASSERT_EQ(model->Animators().size(), 1u);
        const eng::Animator& animator = *model->Animators().front();
        EXPECT_TRUE(animator.HasParameter(CharacterModel::Idle));
        EXPECT_TRUE(animator.HasParameter(CharacterModel::Skill));
        EXPECT_FALSE(model->Renderers().empty());
        for (const auto& renderer : model->Renderers()) {
            // Asserted before use: a reference the template failed to resolve would otherwise be
            // dereferenced on the next line.
            ASSERT_TRUE(renderer);
            ASSERT_TRUE(renderer->SharedMaterial());
        }
        ASSERT_EQ(model->Sounds().size(), 1u);
        EXPECT_FALSE(model->Sounds().front()->MyClips.empty());
        auto* bones = object->GetComponent<BoneRestorator>();
        ASSERT_NE(bones, nullptr);
        const auto& transforms = ContentField<std::vector<eng::Ref<eng::Transform>>>(*bones, "_transforms");
        EXPECT_FALSE(transforms.empty());
        // The recording is kept as parallel lists, in which one index stands for the same bone.
        // Lists of different lengths would pair a bone with another one's values or run past the
        // end.
        EXPECT_EQ(transforms.size(), ContentField<std::vector<eng::Vec3>>(*bones, "_localRot").size());
        // Each model is removed before the next is made, so they do not pile up in the world.
        World().Destroy(*object);
    }
    Step();
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

TEST_F(CharacterModelContentTest, AFrozenModelStandsInItsRecordedPose)
{
    const auto prefab = eng::AssetDatabase::LoadTemplate("templates/characters/Backpacker");
    ASSERT_TRUE(prefab);
    eng::SceneObject* object = World().Instantiate(prefab);
    ASSERT_NE(object, nullptr);
    auto* model = object->GetComponent<CharacterModel>();
    auto* bones = object->GetComponent<BoneRestorator>();
    ASSERT_NE(model, nullptr);
    ASSERT_NE(bones, nullptr);
    const auto& transforms = ContentField<std::vector<eng::Ref<eng::Transform>>>(*bones, "_transforms");
    const auto& recordedPositions = ContentField<std::vector<eng::Vec3>>(*bones, "_localPos");
    // A copy, while `recordedPositions` refers to the component's own list. `Record` overwrites
    // that list at the end of the test, and the comparison there needs the values from before.
    const std::vector<eng::Vec3> positions = recordedPositions;
    const std::vector<eng::Vec3> scales = ContentField<std::vector<eng::Vec3>>(*bones, "_localScale");

    // Running moves the legs away from the recorded pose ...
    Step();
    InputController::PointerDown.Fire();
    // Seven frames of 0.02 seconds are 0.14 seconds of running.
    Step(7);
    eng::Transform* leg = object->Find("Rig/LegL") ? &object->Find("Rig/LegL")->GetTransform() : nullptr;
    ASSERT_NE(leg, nullptr);
    // Makes sure the leg really left its pose; without this the checks after freezing would pass
    // on a model that never moved.
    EXPECT_GT(std::abs(leg->LocalEulerAngles().x), 5.0f);

    // ... and freezing puts every recorded transform back.
    model->DisableAux();
    for (std::size_t i = 0; i < transforms.size(); ++i) {
        ASSERT_TRUE(transforms[i]);
        ExpectNear(transforms[i]->LocalPosition(), positions[i], 1e-3f, "position " + std::to_string(i));
        ExpectNear(transforms[i]->LocalScale(), scales[i], 1e-3f, "scale " + std::to_string(i));
    }
    EXPECT_NEAR(leg->LocalEulerAngles().x, 0.0f, 1e-3f);
    EXPECT_FALSE(model->Sounds().front()->Enabled());
    // More frames would bring the run back if the animator were still writing to the bones.
    Step(5);
    EXPECT_NEAR(leg->LocalEulerAngles().x, 0.0f, 1e-3f) << "a frozen animator writes nothing";

    // Recording the live pose again gives back the authored recording.
    bones->Record();
    // Stops the test here if the sizes differ, since the loop below indexes both lists.
    ASSERT_EQ(recordedPositions.size(), positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        ExpectNear(recordedPositions[i], positions[i], 1e-3f, "recorded position " + std::to_string(i));
    }
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

// The shop's locked look: one shared dark, unlit material over every part of every model, so none
// of its own colours shows, and each part's own materials back afterwards.
TEST_F(CharacterModelContentTest, TheLockedLookCoversEveryPartOfEveryModelAndComesOffAgain)
{
    const auto locked = eng::AssetDatabase::Load<eng::Material>("assets/characters/materials/Locked");
    ASSERT_TRUE(locked);
    EXPECT_EQ(locked->GetFloat("_Unlit"), 1.0f);
    // The brightest channel decides: (0.1, 0.2, 0.3) would fail because of its 0.3, although its
    // average is below the limit.
    const eng::Color silhouette = locked->GetColor();
    EXPECT_LT(std::max({silhouette.r, silhouette.g, silhouette.b}), 0.25f) << "the silhouette is not dark";
    const auto list = eng::AssetDatabase::Load<CharacterList>("assets/characters/CharacterList");
    ASSERT_TRUE(list);
    for (const auto& data : list->Characters()) {
        SCOPED_TRACE(data->Id());
        eng::SceneObject* object = World().Instantiate(data->Prefab());
        ASSERT_NE(object, nullptr);
        auto* model = object->GetComponent<CharacterModel>();
        ASSERT_NE(model, nullptr);
        std::vector<eng::MeshRenderer*> parts;
        object->GetComponentsInChildren(parts, true);
        // Holds one list of materials per part, at the same index as in `parts`. The shared
        // pointers keep the authored materials alive while the override replaces them.
        std::vector<std::vector<std::shared_ptr<eng::Material>>> authored;
        for (eng::MeshRenderer* part : parts) {
            authored.push_back(part->SharedMaterials());
        }

        model->OverrideMaterial(locked);
        for (const eng::MeshRenderer* part : parts) {
            SCOPED_TRACE(part->Owner().Name());
            // A part without materials would pass the loop below without checking anything.
            ASSERT_FALSE(part->SharedMaterials().empty());
            for (const auto& material : part->SharedMaterials()) {
                // Compares pointers: the part must use the shared material itself, not a copy that
                // looks the same.
                EXPECT_EQ(material, locked) << "a part the locked look leaves in its own colours";
            }
            // Nothing of the part's own overrides the silhouette.
            EXPECT_EQ(part->ResolveColor(eng::Material::ColorProperty), locked->GetColor());
            EXPECT_EQ(part->ResolveFloat("_Unlit"), 1.0f);
        }

        model->ResetMaterial();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Equal lists mean the same material objects in the same order and number, so a part
            // with several slots must get each one back in its place.
            EXPECT_EQ(parts[i]->SharedMaterials(), authored[i]) << parts[i]->Owner().Name();
        }
        World().Destroy(*object);
    }
    Step();
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

} // namespace
} // namespace sightrun::test
