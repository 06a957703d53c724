/*
 * Exercises the life of the finish area: how it is laid out from the road's two marked points,
 * rebuilt, cleared, and set in motion by two static signals. A test first adjusts the shared level
 * configuration and then creates the game flow, because that makes the configuration current for
 * the build that follows. The build is started either by a direct Init or by creating a runner and
 * stepping once, so that the level load triggers it. Results are read from the manager's accessors
 * and from the children of the finish parent, and the signal tests step frame by frame to catch
 * when things happen.
 */
#include "tests/game/game/level/LevelFixture.h"

#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "gameplay/finish/Firework.h"
#include "gameplay/finish/Suitcase.h"
#include "tests/game/utility/ExpectNear.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <vector>

namespace sightrun::test {
namespace {

// Looks at direct children only and returns the first match, or null when the name is absent, so
// callers have to check the result before using it.
eng::SceneObject* ChildNamed(const eng::SceneObject& parent, const std::string& name)
{
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        if (parent.Child(i).Name() == name) {
            return &parent.Child(i);
        }
    }
    return nullptr;
}

} // namespace

using LevelManagerTest = LevelFixture;

// The fixture's points differ by (30, 0, 40), which has length 50 and gives the unit direction
// (0.6, 0, 0.8). The expected positions below are whole steps along it.
TEST_F(LevelManagerTest, PlacesTheFinishAreaAlongTheLineFromFinishToAttraction)
{
    // Must be set before the build. The pitch and yaw differ so that swapped axes would show up in
    // the rotation check.
    Config->SuitcaseParameters.OffsetAngle = {20.0f, 30.0f, 0.0f};
    CreateGameManager();
    Manager->Init();

    const eng::Vec3 a = AttractionPosition;
    const eng::Transform* landmark = Manager->AttractionTransform();
    ASSERT_NE(landmark, nullptr);
    // 60 units past the attraction point and 3.5 up: (35 + 36, 1 + 3.5, 50 + 48) = (71, 4.5, 98).
    ExpectNear(landmark->Position(), a + Direction * 60.0f + eng::Vec3(0.0f, 3.5f, 0.0f));
    // The landmark looks straight at the point, height included. It stands 3.5 above it, so its
    // forward vector dips slightly.
    ExpectNear(landmark->Forward(), glm::normalize(a - landmark->Position()));

    // The suitcase keeps only the heading of facing A; its tilt comes from the offset alone.
    const eng::Transform* suitcase = Manager->SuitcaseTransform();
    ASSERT_NE(suitcase, nullptr);
    // 25 units past the attraction point: (35 + 15, 1 + 3.5, 50 + 20) = (50, 4.5, 70), which lies
    // between that point and the landmark.
    ExpectNear(suitcase->Position(), a + Direction * 25.0f + eng::Vec3(0.0f, 3.5f, 0.0f));
    // Facing back along the line gives atan2(-0.6, -0.8), about -143.1 degrees, and the 30 degree
    // offset turns it to about -113.1.
    const float heading = glm::degrees(std::atan2(-Direction.x, -Direction.z));
    const eng::Quat expected = eng::QuatFromEuler({20.0f, heading + 30.0f, 0.0f});
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared with 1 instead of the components.
    EXPECT_NEAR(std::abs(glm::dot(suitcase->Rotation(), expected)), 1.0f, 1e-5f);

    const eng::SceneObject* finishObjects = Manager->FinishObjects();
    ASSERT_NE(finishObjects, nullptr);
    const eng::SceneObject* line = ChildNamed(*finishObjects, "FinishLine");
    ASSERT_NE(line, nullptr);
    const eng::Vec3 linePosition = line->GetTransform().Position();
    // One unit from the finish towards the attraction and 0.1 up: (5.6, 1.1, 10.8).
    ExpectNear(linePosition, FinishPosition + eng::Vec3(0.0f, 0.1f, 0.0f) + Direction);
    ExpectNear(line->GetTransform().Forward(), glm::normalize(a - linePosition));

    // Landmark, suitcase, six fireworks and the line, all under the one parent.
    EXPECT_EQ(finishObjects->ChildCount(), 9u);
    ASSERT_EQ(Manager->Fireworks().size(), 6u);
    for (const eng::Ref<Firework>& firework : Manager->Fireworks()) {
        EXPECT_TRUE(firework);
    }
}

struct LandmarkCase {
    const char* Name;
    bool Use;
    const char* Template;
    bool HasLandmark;
    float AverageScale;
    // Direct children of the finish parent: nine with a landmark, eight without.
    std::size_t Children;
};

class LandmarkTest : public LevelFixture, public ::testing::WithParamInterface<LandmarkCase> {};

// The suitcase and the fireworks are expected in every case, so leaving out the landmark must not
// disturb the rest of the area.
TEST_P(LandmarkTest, LandmarkOnlyWhenUsed)
{
    const LandmarkCase& c = GetParam();
    Config->AttractionParameters.Use = c.Use;
    Config->AttractionParameters.Object = eng::AssetDatabase::LoadTemplate(c.Template);
    CreateGameManager();
    Manager->Init();

    EXPECT_EQ(Manager->AttractionTransform() != nullptr, c.HasLandmark);
    EXPECT_FLOAT_EQ(Manager->AttractionAverageScale(), c.AverageScale);
    EXPECT_NE(Manager->SuitcaseTransform(), nullptr);
    EXPECT_EQ(Manager->Fireworks().size(), 6u);
    ASSERT_NE(Manager->FinishObjects(), nullptr);
    EXPECT_EQ(Manager->FinishObjects()->ChildCount(), c.Children);
}

// The last case still names a valid template, which shows that the Use flag alone decides. Without
// a landmark the transform is null and the average scale reads 0.
INSTANTIATE_TEST_SUITE_P(Levels, LandmarkTest,
                         ::testing::Values(LandmarkCase{"WithEffect", true, "templates/Landmark", true, 33.5f, 9u},
                                           // A base landmark reports the mean of its local scale.
                                           LandmarkCase{"Plain", true, "templates/PlainLandmark", true, 4.0f, 9u},
                                           LandmarkCase{"NotUsed", false, "templates/Landmark", false, 0.0f, 8u}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(LevelManagerTest, InitTwiceLeavesExactlyOneFinishArea)
{
    CreateGameManager();
    Manager->Init();
    // A Ref, not a raw pointer, because it is tested again after the object has been destroyed.
    const eng::Ref<eng::SceneObject> first = Manager->FinishObjects();
    Manager->Init();

    // The old parent may still be in the scene at this point, but it is already marked as being
    // destroyed and LiveFinishObjects skips it.
    EXPECT_EQ(LiveFinishObjects(), 1);
    EXPECT_NE(Manager->FinishObjects(), first.Get());
    Step();
    // Destruction takes effect during the step, after which the reference reads as empty.
    EXPECT_FALSE(first);
    EXPECT_EQ(LiveFinishObjects(), 1);
    EXPECT_EQ(Manager->Fireworks().size(), 6u);

    Manager->Clear();
    Step();
    EXPECT_EQ(LiveFinishObjects(), 0);
    EXPECT_EQ(Manager->FinishObjects(), nullptr);
    EXPECT_TRUE(Manager->Fireworks().empty());
}

// The parameter is the time scale. Both values must give the same launch frames and positions.
class FireworkTimingTest : public LevelFixture, public ::testing::WithParamInterface<float> {};

TEST_P(FireworkTimingTest, PairsGoOffOnRealTimeBesideTheRunner)
{
    // Frames of 1/32 s keep the countdowns exact: the pairs go off 5, 21 and 37 frames after the
    // signal (0.16, 0.66 and 1.16 s), whatever the time scale.
    FrameSeconds = 1.0f / 32.0f;
    CreateGameManager();
    PlayerController& runner = CreateRunner();
    Step(); // the level scene loads: the runner's reset builds the finish area
    ASSERT_EQ(Manager->Fireworks().size(), 6u);
    eng::Transform& runnerTransform = runner.GetTransform();
    runnerTransform.SetPosition({100.0f, 0.0f, 0.0f});
    runnerTransform.SetEulerAngles({0.0f, 90.0f, 0.0f}); // its right is -Z
    eng::Time::SetTimeScale(GetParam());
    Step();

    LevelManager::LaunchFireworkEffect.Fire();
    // -1 means not launched yet. Frames are counted from 1, so a value above 0 always marks a
    // launch.
    std::vector<int> launchedAt(6, -1);
    std::vector<eng::Vec3> positions(6);
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        for (std::size_t i = 0; i < 6; ++i) {
            const Firework* firework = Manager->Fireworks()[i].Get();
            ASSERT_NE(firework, nullptr);
            // Only the first playing frame is recorded, together with the position at that moment,
            // so later movement cannot change the result.
            if (launchedAt[i] < 0 && firework->GetComponent<eng::ParticleSystem>()->IsPlaying()) {
                launchedAt[i] = frame;
                positions[i] = firework->GetTransform().Position();
            }
        }
        // Runs after the positions of this frame are stored, so the first pair keeps x = 100 while
        // the other two pairs must read the runner's new place at x = 200.
        if (launchedAt[0] > 0) {
            runnerTransform.SetPosition({200.0f, 0.0f, 0.0f}); // the later pairs follow the runner
        }
    }

    // Neighbouring indexes form a pair, and the pairs start 16 frames apart, which is half a
    // second at 1/32 s per frame.
    EXPECT_EQ(launchedAt, (std::vector<int>{5, 5, 21, 21, 37, 37}));
    // Even indexes stand 15 units to the runner's right (-Z here) and odd ones 15 units to the
    // left.
    ExpectNear(positions[0], {100.0f, 0.0f, -15.0f});
    ExpectNear(positions[1], {100.0f, 0.0f, 15.0f});
    ExpectNear(positions[2], {200.0f, 0.0f, -15.0f});
    ExpectNear(positions[3], {200.0f, 0.0f, 15.0f});
    ExpectNear(positions[4], {200.0f, 0.0f, -15.0f});
    ExpectNear(positions[5], {200.0f, 0.0f, 15.0f});
}

INSTANTIATE_TEST_SUITE_P(TimeScales, FireworkTimingTest, ::testing::Values(1.0f, 0.5f),
                         [](const auto& info) { return info.param == 1.0f ? "Normal" : "SlowMotion"; });

// The parameter switches the landmark on or off. The runner must complete in both cases.
class CompleteEffectTest : public LevelFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(CompleteEffectTest, RunnerCompletesWhenTheSuitcaseEnds)
{
    Config->AttractionParameters.Use = GetParam();
    CreateGameManager();
    PlayerController& runner = CreateRunner();
    Step();
    std::vector<PlayerController::State> states;
    // Subscribed after the loading step, so state changes made while the level was set up are not
    // in the list.
    Keep(PlayerController::StateChanged.Subscribe([&](PlayerController::State state) { states.push_back(state); }));
    ASSERT_NE(Manager->SuitcaseTransform(), nullptr);
    const Suitcase* suitcase = Manager->SuitcaseTransform()->Owner().GetComponent<Suitcase>();
    ASSERT_NE(suitcase, nullptr);

    LevelManager::LaunchCompleteEffect.Fire();
    int frames = 0;
    // The limit of 500 frames turns an effect that never ends into a failed assertion below
    // instead of an endless loop.
    while (suitcase->IsActive() && frames < 500) {
        EXPECT_NE(runner.CurrentState(), PlayerController::State::Complete) << "frame " << frames;
        Step();
        ++frames;
    }
    ASSERT_FALSE(suitcase->IsActive());
    if (runner.CurrentState() != PlayerController::State::Complete) {
        Step(); // the wait checks once per frame; it may see the end one frame later
    }
    // Exactly one change is expected, so completing twice or passing through another state fails
    // as well.
    EXPECT_EQ(states, (std::vector<PlayerController::State>{PlayerController::State::Complete}));
    // Without a landmark the transform is null, so the scale can be read only in this case.
    if (GetParam()) {
        // The landmark's pulse ran and settled on its last step.
        EXPECT_FLOAT_EQ(Manager->AttractionTransform()->LocalScale().x, 34.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Landmark, CompleteEffectTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithLandmark" : "WithoutLandmark"; });

} // namespace sightrun::test
