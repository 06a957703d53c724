/*
 * Tests what happens around the finish by counting frames: how long the suitcase takes to open,
 * when a firework removes itself and where it bursts, and how the landmark's texture scrolls to
 * its target. Objects whose settings must be ready at wake-up are built switched off and then
 * turned on. Particle systems here emit nothing and serve only as timers, because the code under
 * test reacts to whether they are playing. The burst test alone needs a full level with a runner;
 * the others use a bare scene.
 */
#include "tests/game/GameFixture.h"
#include "tests/game/game/level/LevelFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/fx/ParticleSystem.h"
#include "gameplay/finish/AttractionEffect.h"
#include "gameplay/finish/Firework.h"
#include "gameplay/finish/Suitcase.h"

#include <cmath>
#include <memory>

namespace sightrun::test {
namespace {

// A one-shot system that emits nothing and plays for `duration` seconds of scaled time. Added
// while `object` is switched off, so that its settings are in place before it wakes.
eng::ParticleSystem& AddSilentSystem(eng::SceneObject& object, float duration)
{
    auto& system = object.AddComponent<eng::ParticleSystem>();
    system.Main.Duration = duration;
    system.Main.Looping = false;
    system.Main.PlayOnAwake = false;
    system.Emission.RateOverTime = 0.0f;
    return system;
}

} // namespace

class SuitcaseTest : public GameFixture, public ::testing::WithParamInterface<float> {};

TEST_P(SuitcaseTest, OpeningLastsTwoPointTwoSecondsOfGameTime)
{
    const float scale = GetParam();
    // A power of two is exact in binary, so adding up frame times brings in no rounding of its
    // own.
    FrameSeconds = 1.0f / 32.0f;
    eng::SceneObject& object = GameScene->CreateObject("Suitcase");
    object.SetActive(false);
    eng::SceneObject& pop = object.CreateChild("Pop");
    auto& suitcase = object.AddComponent<Suitcase>();
    suitcase.ParticleEffect = &AddSilentSystem(pop, 5.0f);
    object.SetActive(true);
    eng::Time::SetTimeScale(scale);
    Step(); // the frame time the opening starts on is already scaled

    suitcase.OpenAnimation();
    EXPECT_TRUE(suitcase.IsActive());
    int frames = 0;
    int popFrame = -1;
    // The limit turns an opening that never ends into a failed check instead of a hang. If the
    // effect never plays, popFrame stays -1 and fails the timing check below.
    while (suitcase.IsActive() && frames < 1000) {
        Step();
        ++frames;
        if (popFrame < 0 && suitcase.ParticleEffect->IsPlaying()) {
            popFrame = frames;
        }
    }

    // Each wait ends on a frame boundary, so allow two frames either way.
    const float realSeconds = static_cast<float>(frames) * FrameSeconds;
    // Frames are counted in unscaled time, so slow motion stretches the result: at a scale of 0.5
    // the opening takes 4.4 s and the pop comes at 2.4 s.
    EXPECT_NEAR(realSeconds, 2.2f / scale, 2.0f * FrameSeconds);
    EXPECT_NEAR(static_cast<float>(popFrame) * FrameSeconds, 1.2f / scale, 2.0f * FrameSeconds);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SuitcaseTest, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param == 1.0f ? "Normal" : "SlowMotion"; });

using SuitcaseLifecycleTest = GameFixture;

TEST_F(SuitcaseLifecycleTest, SwitchedOffMidOpeningNoLongerReportsActive)
{
    eng::SceneObject& object = GameScene->CreateObject("Suitcase");
    auto& suitcase = object.AddComponent<Suitcase>();
    Step();
    suitcase.OpenAnimation();
    Step(10);
    ASSERT_TRUE(suitcase.IsActive());
    // Switching the object off cuts the opening short, so the active flag has to be cleared by
    // that too and not only by reaching the end.
    object.SetActive(false);
    EXPECT_FALSE(suitcase.IsActive());
}

struct FireworkCase {
    const char* Name;
    float Duration;
    int FramesAlive; ///< frames after the launch during which the firework still exists
};

class FireworkTest : public GameFixture, public ::testing::WithParamInterface<FireworkCase> {};

TEST_P(FireworkTest, DestroysItselfOnceItsParticlesStop)
{
    const FireworkCase& c = GetParam();
    eng::SceneObject& object = GameScene->CreateObject("Firework");
    object.SetActive(false);
    AddSilentSystem(object, c.Duration);
    auto& firework = object.AddComponent<Firework>();
    object.SetActive(true);
    // The handle turns false once the object is gone, whereas the plain reference must not be used
    // after that.
    const eng::Ref<eng::SceneObject> handle = &object;
    Step();

    firework.Launch();
    // A system of zero length has nothing to wait for, so the object is already marked for
    // destruction when Launch returns.
    EXPECT_EQ(object.IsDestroying(), c.FramesAlive == 0);
    for (int frame = 0; frame < c.FramesAlive; ++frame) {
        Step();
        ASSERT_TRUE(handle) << "frame " << frame;
    }
    // The 25th frame completes the 0.5 s, and one more leaves room for the destruction to be
    // carried out.
    Step(2);
    EXPECT_FALSE(handle);
}

INSTANTIATE_TEST_SUITE_P(Systems, FireworkTest,
                         ::testing::Values(FireworkCase{"NoParticles", 0.0f, 0},
                                           // 0.5 s at 0.02 s a frame: still playing for 24 frames.
                                           FireworkCase{"HalfSecond", 0.5f, 24}),
                         [](const auto& info) { return std::string(info.param.Name); });

// The burst moves to the landmark only when both flags are true. If either is false, the firework
// goes up from where it was placed.
struct BurstCase {
    const char* Name;
    bool AroundLandmark;
    bool LevelHasLandmark;
};

class FireworkBurstTest : public LevelFixture, public ::testing::WithParamInterface<BurstCase> {};

TEST_P(FireworkBurstTest, GoesUpToItsBurstBesideTheLandmarkOrWhereItWasPlaced)
{
    const BurstCase& c = GetParam();
    // Written before the game manager exists, because the finish area is built from it during the
    // first step.
    Config->AttractionParameters.Use = c.LevelHasLandmark;
    CreateGameManager();
    PlayerController& runner = CreateRunner();
    Step(); // the level scene loads: the runner's reset builds the finish area
    // Moved far to the side once the area is built, so that a burst beside the runner cannot be
    // mistaken for one beside the landmark.
    runner.GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    const eng::Transform* landmark = Manager->AttractionTransform();
    ASSERT_EQ(landmark != nullptr, c.LevelHasLandmark);

    // Placed as the level assembly places one: beside the runner.
    const eng::Vec3 besideRunner{0.0f, 0.0f, -15.0f};
    eng::SceneObject& object = GameScene->CreateObject("Firework");
    object.SetActive(false);
    AddSilentSystem(object, 0.5f);
    auto& firework = object.AddComponent<Firework>();
    firework.AroundLandmark = c.AroundLandmark;
    firework.BurstHeight = 20.0f;
    object.SetActive(true);
    object.GetTransform().SetPosition(eng::Vec3(100.0f, 0.0f, 0.0f) + besideRunner);
    Step();

    firework.Launch();
    // The firework keeps its offset from the runner and carries it over to the landmark. Without
    // one, the burst is expected at (100, 20, -15): the runner's position, 15 back and 20 up.
    const eng::Vec3 base =
        c.AroundLandmark && landmark != nullptr ? landmark->Position() : eng::Vec3(100.0f, 0.0f, 0.0f);
    const eng::Vec3 expected = base + besideRunner + eng::Vec3(0.0f, 20.0f, 0.0f);
    const eng::Vec3 burst = object.GetTransform().Position();
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(burst[axis], expected[axis], 1e-3f) << "axis " << axis;
    }
}

INSTANTIATE_TEST_SUITE_P(Places, FireworkBurstTest,
                         ::testing::Values(BurstCase{"BesideTheLandmark", true, true},
                                           BurstCase{"NoLandmarkBesideTheRunner", true, false},
                                           BurstCase{"WherePlaced", false, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

class TextureScrollTest : public GameFixture, public ::testing::WithParamInterface<float> {};

TEST_P(TextureScrollTest, ScrollStopsExactlyOnTheTargetOffset)
{
    const float startY = GetParam();
    eng::SceneObject& object = GameScene->CreateObject("Landmark");
    auto& renderer = object.AddComponent<eng::MeshRenderer>();
    auto shared = std::make_shared<eng::Material>();
    shared->SetMainTextureOffset({0.3f, startY});
    renderer.SetSharedMaterial(shared);
    auto& effect = object.AddComponent<AttractionEffect>();
    Step();
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, effect.Scale1);

    effect.LaunchEffect();
    // The slide from 0 takes 0.7 s, or 35 frames, so 100 frames leave plenty of time to drift past
    // the target if the scroll failed to stop. The bound is checked only for a start below the
    // target, since 0.5 begins above it.
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        const eng::Vec2 current = renderer.SharedMaterial()->MainTextureOffset();
        if (startY < effect.Offset.y) {
            EXPECT_LE(current.y, effect.Offset.y) << "frame " << frame;
        }
    }

    EXPECT_FALSE(effect.IsScrolling());
    // Compared exactly, so the last step has to set the target itself and not merely come near it.
    // The x offset of 0.3 must survive the scroll.
    EXPECT_EQ(renderer.SharedMaterial()->MainTextureOffset(), eng::Vec2(0.3f, effect.Offset.y));
    EXPECT_EQ(shared->MainTextureOffset(), eng::Vec2(0.3f, startY)) << "only the renderer's own instance scrolls";
    EXPECT_FLOAT_EQ(object.GetTransform().LocalScale().x, effect.Scale4);
}

// From below the target it slides up (0.07 takes 0.7 s); from above it is set down at once.
INSTANTIATE_TEST_SUITE_P(StartOffsets, TextureScrollTest, ::testing::Values(0.0f, 0.5f));

} // namespace sightrun::test
