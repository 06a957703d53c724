/*
 * Runs the cameras that take over at the level's finish through real frames and checks where
 * position, rotation, scale and field of view end up. A test places the finish area first, then
 * creates the game camera with one finish component, and steps a frame so that the camera brain
 * puts it on the fixed shot. Firing the Finish state switches the brain off and lets the component
 * move the camera, and firing Start hands it back. The level manager's statics and the player's
 * state event are shared across tests, so the fixture resets the level statics at both ends of its
 * life.
 */
#include "tests/game/GameFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/path/ControlPoint.h"
#include "game/GameManager.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"
#include "game/level/LevelManager.h"
#include "gameplay/cameras/CameraBehaviourOnFinish.h"
#include "gameplay/cameras/SmoothMoving.h"
#include "gameplay/cameras/SmoothRotate.h"
#include "player/PlayerController.h"
#include "tests/game/utility/ExpectNear.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

namespace sightrun::test {
namespace {

using State = PlayerController::State;

// The same orientation, whichever sign the quaternions carry.
void ExpectSameRotation(const eng::Quat& actual, const eng::Quat& expected, float tolerance = 1e-5f)
{
    // For unit quaternions the dot product is the cosine of half the angle between them, and q and
    // -q give opposite signs for one rotation, hence the absolute value. The default tolerance of
    // 1e-5 therefore lets through a difference of about half a degree.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, tolerance);
}

} // namespace

// A main scene with the game flow (one level configuration, scene "CameraTest"), the level
// assembly with the road's finish at the origin and its attraction 100 ahead along z (so the
// suitcase stands at (0, 3.5, 125)), and the rig's one fixed shot. The game camera is added by
// each test with the finish component it tries.
class FinishCamerasTest : public GameFixture {
public:
    /// Adds the game camera with a default finish component of type T.
    template <typename T>
    void AddRig()
    {
        // Drops the returned component so that each instantiation has the same signature, void
        // with no arguments. That lets HandBackCase hold any of them in one member pointer, which
        // CreateCamera's differing return types would not allow. It is public because the case
        // table takes its address outside the class.
        CreateCamera<T>();
    }

protected:
    // The glide test asserts that the suitcase really is built here; the other tests work out
    // their targets from this constant.
    static constexpr eng::Vec3 SuitcasePosition{0.0f, 3.5f, 125.0f};
    static constexpr eng::Vec3 ShotPosition{3.0f, 7.0f, 10.0f};
    static constexpr eng::Vec3 ShotAngles{20.0f, 0.0f, 0.0f};
    static constexpr float ShotFieldOfView = 62.0f;

    FinishCamerasTest()
    {
        // Has to come before the two points are assigned below, since they are statics of the same
        // class.
        LevelManager::ResetStatics();
        eng::Content::SetRoot(SIGHTRUN_CAMERA_TEST_CONTENT);
        Config = std::make_shared<LevelConfig>();
        Config->Id = "CameraTest";
        Config->SuitcaseParameters.Object = eng::AssetDatabase::LoadTemplate("templates/CameraSuitcase");
        Config->FireworkParameters.Count = 0;
        // The glide test overwrites this pose by saving its own, while the hand-back test glides
        // toward it as it stands.
        Config->FinishCameraParameters = {{-37.3f, 11.0f, 148.0f}, {2.1f, 17.1f, 0.0f}, {1.0f, 1.0f, 1.0f}};

        LevelManager::FinishPoint = &AddPoint("Finish", {0.0f, 0.0f, 0.0f});
        LevelManager::AttractionPoint = &AddPoint("Attraction", {0.0f, 0.0f, 100.0f});
        Manager = &GameScene->CreateObject("LevelManager").AddComponent<LevelManager>();

        auto list = std::make_shared<MainConfig>();
        // The list shares this configuration with the fixture, so what PlaceFinishArea writes
        // later lands in the same object the game manager was given.
        list->LevelConfigs.push_back(Config);
        eng::SceneObject& game = GameScene->CreateObject("GameManager");
        // The object is off while its component is added, so the configuration list is in place
        // before the manager wakes.
        game.SetActive(false);
        game.AddComponent<GameManager>().SetMainConfig(std::move(list));
        game.SetActive(true);

        eng::SceneObject& shot = GameScene->CreateObject("Follow Camera");
        shot.GetTransform().SetPosition(ShotPosition);
        shot.GetTransform().SetEulerAngles(ShotAngles);
        Shot = &shot.AddComponent<eng::VirtualCamera>();
        Shot->FieldOfView = ShotFieldOfView;
    }

    // The statics hold the addresses of this test's control points, so they are reset before the
    // base fixture is torn down.
    ~FinishCamerasTest() override { LevelManager::ResetStatics(); }

    /// Builds the finish area: the suitcase, and the landmark of `landmark` when given.
    void PlaceFinishArea(const char* landmark)
    {
        // Both settings are written before Init, which builds the finish area from them. With a
        // null landmark the level is marked as having none and the template field stays untouched.
        Config->AttractionParameters.Use = landmark != nullptr;
        if (landmark != nullptr) {
            Config->AttractionParameters.Object = eng::AssetDatabase::LoadTemplate(landmark);
        }
        Manager->Init();
    }

    /// The game camera with its rig and a finish component of type T, set up by `configure`
    /// before the object wakes (as the content loader does).
    template <typename T>
    T& CreateCamera(const std::function<void(T&)>& configure = {})
    {
        eng::SceneObject& object = GameScene->CreateObject("Main Camera");
        object.SetActive(false);
        Lens = &object.AddComponent<eng::Camera>();
        Brain = &object.AddComponent<eng::CameraBrain>();
        T& rig = object.AddComponent<T>();
        // Calling an empty std::function throws, so the default argument has to be skipped here.
        if (configure) {
            configure(rig);
        }
        object.SetActive(true);
        return rig;
    }

    // Usable only after CreateCamera has run, because Lens is null until then.
    eng::Transform& CameraTransform() { return Lens->GetTransform(); }

    // The pose is compared with the shot's current transform, so a test may move the shot first.
    // The field of view is compared with the constant, so it must not be changed on the shot.
    void ExpectAtShot()
    {
        ExpectNear(CameraTransform().Position(), Shot->GetTransform().Position(), 1e-5f);
        ExpectSameRotation(CameraTransform().Rotation(), Shot->GetTransform().Rotation());
        EXPECT_FLOAT_EQ(Lens->FieldOfView, ShotFieldOfView);
    }

    // Rounds up so that the frames cover at least the time asked for: 0.5 s at 0.02 s a frame
    // gives 25. Tests that need a finished movement add one more frame to spare.
    int FramesFor(float seconds) const { return static_cast<int>(std::ceil(seconds / FrameSeconds)); }

    static void Fire(State state) { PlayerController::StateChanged.Fire(state); }

    eng::ControlPoint& AddPoint(std::string name, const eng::Vec3& position)
    {
        eng::SceneObject& object = GameScene->CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        return object.AddComponent<eng::ControlPoint>();
    }

    std::shared_ptr<LevelConfig> Config;
    LevelManager* Manager = nullptr;
    eng::VirtualCamera* Shot = nullptr;
    eng::Camera* Lens = nullptr;
    eng::CameraBrain* Brain = nullptr;
};

TEST_F(FinishCamerasTest, GlideEndsExactlyAtTheSavedPoseOfTheLevel)
{
    PlaceFinishArea(nullptr);
    // With a smoothing of 1 the glide takes one second, which puts the first check below at its
    // middle and the last one just past its end.
    CameraBehaviourOnFinish& rig = CreateCamera<CameraBehaviourOnFinish>([](auto& c) { c.Smoothing = 1.0f; });
    ASSERT_EQ(Manager->SuitcaseTransform()->Position(), SuitcasePosition);

    // The level designer frames the finish by hand and saves it into the configuration.
    const eng::Vec3 position{-12.34567f, 9.5f, 140.0f};
    const eng::Vec3 angles{8.0f, 340.0f, 0.0f};
    const eng::Vec3 scale{2.0f, 2.0f, 2.0f};
    CameraTransform().SetPosition(position);
    CameraTransform().SetEulerAngles(angles);
    CameraTransform().SetLocalScale(scale);
    ASSERT_TRUE(rig.SaveCameraTransform());
    // A reference into the shared level configuration, so the checks read what the save wrote
    // there and not a copy.
    const FinishCameraParameters& saved = Config->FinishCameraParameters;
    ExpectNear(saved.Position, position);
    // Compared as rotations, because one orientation can be written with different angles, such as
    // 340 and -20 degrees.
    ExpectSameRotation(eng::QuatFromEuler(saved.Rotation), eng::QuatFromEuler(angles));
    EXPECT_EQ(saved.Scale, scale);
    const nlohmann::json json = nlohmann::json::parse(rig.CameraTransformJson());
    // The JSON carries a shortened number: -12.34567 is written as -12.3457, and the comparison
    // asks for that double.
    EXPECT_DOUBLE_EQ(json["position"][0].get<double>(), -12.3457);
    EXPECT_EQ(json["scale"], nlohmann::json::array({2.0, 2.0, 2.0}));
    EXPECT_NEAR(json["rotation"][1].get<double>(), 340.0, 1e-3);

    // Set back by hand so that the scale of 2 seen after Finish can only have come from the finish
    // component.
    CameraTransform().SetLocalScale(eng::Vec3(1.0f));
    Step(); // the rig takes the camera back to its shot
    ExpectAtShot();

    Fire(State::Finish);
    // The brain must be off as soon as the event has fired, before another frame runs, or it would
    // write the shot's pose over the glide.
    EXPECT_FALSE(Brain->Enabled());
    Step(FramesFor(0.5f));
    // Half-way: still gliding, while the scale was set at once.
    EXPECT_GT(glm::distance(CameraTransform().Position(), position), 0.1f);
    EXPECT_EQ(CameraTransform().LocalScale(), scale);

    Step(FramesFor(0.5f) + 1);
    ExpectNear(CameraTransform().Position(), position);
    ExpectSameRotation(CameraTransform().Rotation(), eng::QuatFromEuler(angles));
    EXPECT_EQ(CameraTransform().LocalScale(), scale);
}

TEST_F(FinishCamerasTest, SmoothMovingClosesInAlongZOnly)
{
    PlaceFinishArea(nullptr);
    CreateCamera<SmoothMoving>([](SmoothMoving& c) { c.Offset = {5.0f, 9.0f, 20.0f}; });
    Step();
    ExpectAtShot();

    Fire(State::Finish);
    // The suitcase's z of 125 less the offset's 20 gives 105. The offset's x and y are set to 5
    // and 9 to show that they have no effect on this camera.
    const float targetZ = SuitcasePosition.z - 20.0f;
    Step();
    // Each frame closes smoothing × delta (3 × 0.02) of the remaining distance.
    const float expectedZ = ShotPosition.z + 0.06f * (targetZ - ShotPosition.z);
    // Going from z 10 toward 105, the first frame covers 0.06 × 95 = 5.7 and stops at 15.7.
    ExpectNear(CameraTransform().Position(), {ShotPosition.x, ShotPosition.y, expectedZ});

    float previousZ = CameraTransform().Position().z;
    // Each frame leaves 94% of the distance, so after 300 more frames the remaining gap is far
    // below the 1e-3 allowed at the end. The order checks accept equal values because the steps
    // shrink until a float can no longer show them.
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const eng::Vec3 now = CameraTransform().Position();
        ASSERT_EQ(now.x, ShotPosition.x);
        ASSERT_EQ(now.y, ShotPosition.y);
        ASSERT_GE(now.z, previousZ);
        ASSERT_LE(now.z, targetZ);
        previousZ = now.z;
    }
    EXPECT_NEAR(previousZ, targetZ, 1e-3f);
}

TEST_F(FinishCamerasTest, SmoothRotateTurnsToTheSuitcaseTiltedByItsOffset)
{
    PlaceFinishArea(nullptr);
    // Level with the suitcase and straight behind it, facing sideways.
    Shot->GetTransform().SetPosition({0.0f, SuitcasePosition.y, 25.0f});
    Shot->GetTransform().SetEulerAngles({0.0f, 70.0f, 0.0f});
    CreateCamera<SmoothRotate>();
    Step();
    ExpectAtShot();

    Fire(State::Finish);
    Step(400);
    // The camera shares the suitcase's x and height, so looking at it means looking straight along
    // z with no angles at all. The 15 degrees about x that remain are the component's tilt, and
    // the starting turn of 70 degrees is gone.
    ExpectSameRotation(CameraTransform().Rotation(), eng::QuatFromEuler({15.0f, 0.0f, 0.0f}));
    // This component only turns the camera, so the position has to stay where the shot put it.
    ExpectNear(CameraTransform().Position(), {0.0f, SuitcasePosition.y, 25.0f}, 1e-6f);
}

// TargetFOV is what the component is given and Expected is where the lens must end. With a
// landmark the target is multiplied by the average pulse step: 50 × 1.2 = 60, while 50 × 33.5 =
// 1675 is held at MaxFOV. Without one, a target of 80 still ends at 55.
struct FieldOfViewCase {
    const char* Name;
    const char* Landmark;
    float TargetFOV;
    float Expected;
};

class SmoothRotateFieldOfViewTest : public FinishCamerasTest, public ::testing::WithParamInterface<FieldOfViewCase> {};

TEST_P(SmoothRotateFieldOfViewTest, EndsAtTheLandmarksFieldOfView)
{
    const FieldOfViewCase& c = GetParam();
    PlaceFinishArea(c.Landmark);
    CreateCamera<SmoothRotate>([&c](SmoothRotate& r) { r.TargetFOV = c.TargetFOV; });
    Step();

    Fire(State::Finish);
    Step(FramesFor(0.5f));
    const float halfWay = Lens->FieldOfView;
    // Being away from both the start and the end value rules out a tween that never began as well
    // as one that jumped to its end.
    EXPECT_GT(std::abs(halfWay - ShotFieldOfView), 0.1f);
    EXPECT_GT(std::abs(halfWay - c.Expected), 0.1f);
    Step(FramesFor(0.5f) + 1);
    EXPECT_FLOAT_EQ(Lens->FieldOfView, c.Expected);
}

// The test landmark's pulse steps average 1.2; the effect's own defaults average 33.5, which
// would ask for a view wider than a half turn.
INSTANTIATE_TEST_SUITE_P(Levels, SmoothRotateFieldOfViewTest,
                         ::testing::Values(FieldOfViewCase{"NoLandmark", nullptr, 80.0f, 55.0f},
                                           FieldOfViewCase{"Landmark", "templates/CameraLandmark", 50.0f, 60.0f},
                                           FieldOfViewCase{"OversizedLandmark", "templates/CameraBigLandmark", 50.0f,
                                                           SmoothRotate::MaxFOV}),
                         [](const auto& info) { return std::string(info.param.Name); });

struct HandBackCase {
    const char* Name;
    // Points at a member of the base fixture, and the test calls it through its own derived
    // object.
    void (FinishCamerasTest::*AddRig)();
};

class FinishCameraHandBackTest : public FinishCamerasTest, public ::testing::WithParamInterface<HandBackCase> {};

TEST_P(FinishCameraHandBackTest, RigDrivesTheCameraAgainFromTheFirstFrameOfStart)
{
    PlaceFinishArea("templates/CameraLandmark");
    (this->*GetParam().AddRig)();
    Step();
    ExpectAtShot();

    // Other states leave the camera to the rig.
    for (State state : {State::Launch, State::Destroy, State::Fail, State::Continue, State::Attraction}) {
        Fire(state);
        EXPECT_TRUE(Brain->Enabled());
    }
    Step();
    ExpectAtShot();

    Fire(State::Finish);
    EXPECT_FALSE(Brain->Enabled());
    Step(FramesFor(0.5f)); // glide and field-of-view tween still running
    // The components change different things, SmoothMoving only the position and SmoothRotate only
    // the rotation and field of view, so a change in one of the three is enough. The rotation
    // limit of 0.9999 corresponds to a turn of about 1.6 degrees.
    const bool moved = glm::distance(CameraTransform().Position(), ShotPosition) > 1e-3f ||
                       std::abs(glm::dot(CameraTransform().Rotation(), Shot->GetTransform().Rotation())) < 0.9999f ||
                       std::abs(Lens->FieldOfView - ShotFieldOfView) > 0.01f;
    EXPECT_TRUE(moved);

    Fire(State::Start);
    // Checked before stepping: the brain has to be on again within the event itself for the very
    // next frame to show the shot.
    EXPECT_TRUE(Brain->Enabled());
    Step();
    ExpectAtShot();
    Step(FramesFor(2.0f)); // whatever still runs of the finish stays under the rig
    ExpectAtShot();
}

INSTANTIATE_TEST_SUITE_P(Components, FinishCameraHandBackTest,
                         ::testing::Values(HandBackCase{"CameraBehaviourOnFinish",
                                                        &FinishCamerasTest::AddRig<CameraBehaviourOnFinish>},
                                           HandBackCase{"SmoothMoving", &FinishCamerasTest::AddRig<SmoothMoving>},
                                           HandBackCase{"SmoothRotate", &FinishCamerasTest::AddRig<SmoothRotate>}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace sightrun::test
