/*
 * Builds a scene with a road, a runner that follows it and an input controller, and records the
 * states, speeds and failures the runner reports. A test usually adds obstacles, calls LoadLevel
 * to put the runner on the start point, then drives it with Press, Release and StepUntil. Each of
 * these helpers advances frames itself, so its effects can be checked as soon as it returns. The
 * road runs straight along z from the origin, which makes a road distance and a world z the same
 * number; obstacle placement relies on this.
 */
#pragma once
// A runner on a straight road of twelve points ten units apart (tagged Start at 10, Finish at 90,
// Attraction at 100) with the default game settings, and obstacles to put in its way.

#include "tests/game/GameFixture.h"

#include "core/ControlPointTypeEnum.h"
#include "core/Hub.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "gameplay/obstacles/ObstacleGeneric.h"
#include "gameplay/obstacles/ObstacleRef.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

#include <fmt/format.h>

#include <memory>
#include <vector>

namespace sightrun::test {

class RunnerFixture : public GameFixture {
protected:
    static constexpr int PointCount = 12;
    static constexpr float PointSpacing = 10.0f;

    // Sets up in dependency order: the settings exist before any component is added, the road has
    // all its tagged points before it is refreshed, and the follower has its road before the
    // PlayerController joins it. Keep this order when adding parts.
    RunnerFixture()
    {
        Settings::GameSettings = std::make_shared<GameSettings>();
        eng::SceneObject& roadObject = GameScene->CreateObject("Road");
        Road = &roadObject.AddComponent<eng::Spline>();
        for (int i = 0; i < PointCount; ++i) {
            eng::SceneObject& point = roadObject.CreateChild(fmt::format("Point{}", i));
            // Point i lies at z = 10 * i, so the twelve points span 0 to 110.
            point.GetTransform().SetLocalPosition({0.0f, 0.0f, PointSpacing * static_cast<float>(i)});
            point.AddComponent<eng::ControlPoint>().controlPointType = TagOf(i);
        }
        Road->Refresh();

        eng::SceneObject& runnerObject = GameScene->CreateObject("Player");
        runnerObject.SetLayer(eng::Layers::NameToLayer(PlayerController::PlayerLayerName));
        Follower = &runnerObject.AddComponent<eng::PathFollower>();
        Follower->SetRoad(Road);
        // Kinematic, because the follower moves the runner along the road and physics forces must
        // not.
        runnerObject.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
        eng::CapsuleCollider& capsule = runnerObject.AddComponent<eng::CapsuleCollider>();
        capsule.SetRadius(0.5f);
        capsule.SetHeight(2.0f);
        Runner = &runnerObject.AddComponent<PlayerController>();
        GameScene->CreateObject("Input").AddComponent<InputController>();

        // Subscribed once the components exist but before the first frame, so events from that
        // first Step are recorded as well.
        Keep(PlayerController::StateChanged.Subscribe(
            [this](PlayerController::State state) { States.push_back(state); }));
        Keep(PlayerController::SpeedChanged.Subscribe([this](float speed) { Speeds.push_back(speed); }));
        Keep(Hub::LevelFailed.Subscribe([this](float progress) { FailedProgress.push_back(progress); }));
        Step();
    }

    // Tags are counted from both ends: with twelve points, index 1 is the start at 10, index 9 the
    // finish at 90 and index 10 the attraction at 100. The last point, at 110, stays Default and
    // gives the road ten more units behind the attraction.
    static int TagOf(int index)
    {
        if (index == 1) {
            return static_cast<int>(ControlPointTypeEnum::Start);
        }
        if (index == PointCount - 3) {
            return static_cast<int>(ControlPointTypeEnum::Finish);
        }
        if (index == PointCount - 2) {
            return static_cast<int>(ControlPointTypeEnum::Attraction);
        }
        return static_cast<int>(ControlPointTypeEnum::Default);
    }

    /// A bare obstacle: a box of `size` on the obstacle layer at road distance `distance`,
    /// which is its only part to hide.
    ObstacleGeneric& AddObstacle(float distance, eng::Vec3 size = {4.0f, 4.0f, 1.0f})
    {
        eng::SceneObject& root = GameScene->CreateObject(fmt::format("Obstacle{}", distance));
        ObstacleGeneric& obstacle = root.AddComponent<ObstacleGeneric>();
        eng::SceneObject& part = root.CreateChild("Part");
        part.SetLayer(eng::Layers::NameToLayer(PlayerController::ObstacleLayerName));
        // The distance is used directly as world z, which holds only while the road is straight
        // and starts at the origin. It marks the centre of the box: at 50 with depth 1 the front
        // face is at 49.5.
        part.GetTransform().SetPosition({0.0f, 1.0f, distance});
        part.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
        part.AddComponent<eng::BoxCollider>().SetSize(size);
        // The collider sits on the child while the obstacle component sits on the root; this
        // reference leads from the part that is hit to its obstacle.
        part.AddComponent<ObstacleRef>().SetObstacle(&obstacle);
        obstacle.PartsToHide.emplace_back(&part);
        return obstacle;
    }

    // Fires the hub event for level 0 and runs one frame, after which the runner is in Start.
    void LoadLevel()
    {
        Hub::LevelLoaded.Fire(0);
        Step();
    }

    void Press()
    {
        Platform.PressTouch({100.0f, 200.0f});
        Step();
    }

    // Only one frame passes, which is too short for the runner to slow to a stop; a test that
    // needs it standing must step on.
    void Release()
    {
        Platform.ReleaseTouch();
        Step();
    }

    /// Steps until the runner enters `state`, at most `maxFrames` frames; true when it did.
    bool StepUntil(PlayerController::State state, int maxFrames = 2000)
    {
        // The state is checked before each step, so no frame runs when the runner is already in
        // the wanted state.
        for (int i = 0; i < maxFrames && Runner->CurrentState() != state; ++i) {
            Step();
        }
        return Runner->CurrentState() == state;
    }

    // The engine keeps a flag for ignored layer pairs, hence the negation. The flag goes up on a
    // knock-out and comes down again on continue.
    bool LayersCollide() const
    {
        return !eng::Layers::GetIgnoreLayerCollision(eng::Layers::NameToLayer(PlayerController::PlayerLayerName),
                                                     eng::Layers::NameToLayer(PlayerController::ObstacleLayerName));
    }

    // These point at components owned by the scene's objects, so they must not be deleted here.
    eng::Spline* Road = nullptr;
    eng::PathFollower* Follower = nullptr;
    PlayerController* Runner = nullptr;
    // The lists grow from the constructor on and are not emptied by the helpers. Clear them in the
    // test to look only at what follows.
    std::vector<PlayerController::State> States;
    std::vector<float> Speeds;
    std::vector<float> FailedProgress;
};

} // namespace sightrun::test
