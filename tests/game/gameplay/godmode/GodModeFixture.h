#pragma once
// A game world with a god-mode manager and a runner on a long straight road. The runner's own
// speeds are 0, so it stands wherever a test puts it; only god mode's speed moves it. Every event
// of the manager is recorded: the one-off ones in order in `Events`, the per-frame ones counted.

#include "tests/game/GameFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "gameplay/godmode/GodModeManager.h"
#include "player/InputController.h"
#include "player/PlayerController.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"

#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {

class GodModeFixture : public GameFixture {
protected:
    static constexpr float RoadLength = 10000.0f;

    GodModeFixture()
    {
        GodModeManager::ResetStatics();
        Settings::GameSettings = std::make_shared<GameSettings>();
        Settings::GameSettings->PlayerParameters.MoveSpeed = 0.0f;
        Settings::GameSettings->PlayerParameters.StopSpeed = 0.0f;
        Record();
    }

    ~GodModeFixture() override { GodModeManager::ResetStatics(); }

    /// Builds the road, the runner and the manager, and runs their first frame (settings read).
    void BuildWorld()
    {
        eng::SceneObject& roadObject = GameScene->CreateObject("Road");
        eng::Spline& road = roadObject.AddComponent<eng::Spline>();
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject& point = roadObject.CreateChild("Point" + std::to_string(i));
            point.GetTransform().SetLocalPosition({0.0f, 0.0f, RoadLength * 0.5f * static_cast<float>(i)});
            point.AddComponent<eng::ControlPoint>();
        }
        road.Refresh();

        eng::SceneObject& runner = GameScene->CreateObject("Runner");
        Follower = &runner.AddComponent<eng::PathFollower>();
        Follower->SetRoad(&road);
        Runner = &runner.AddComponent<PlayerController>();
        Manager = &GameScene->CreateObject("GodMode").AddComponent<GodModeManager>();
        Step();
    }

    void Press()
    {
        InputController::PointerDownActive = true;
        InputController::PointerDown.Fire();
    }

    void Release()
    {
        InputController::PointerDownActive = false;
        InputController::PointerUp.Fire();
    }

    /// Puts the runner at `distance` along the road and runs one frame.
    void RunTo(float distance)
    {
        Follower->SetAbsolutePosition(distance);
        Step();
    }

    /// Charges from `from` with the screen held until god mode starts.
    void ChargeFrom(float from)
    {
        RunTo(from);
        Press();
        RunTo(from + 200.5f);
        ASSERT_TRUE(GodModeManager::Active());
    }

    /// Steps until god mode ends (at most `limit` frames).
    void RunOutGodMode(int limit = 400)
    {
        for (int i = 0; i < limit && GodModeManager::Active(); ++i) {
            Step();
        }
        ASSERT_FALSE(GodModeManager::Active());
    }

    std::vector<std::string> Events;
    int IndicatorShows = 0;
    int ValuesSent = 0;
    float LastValue = -1.0f;

    eng::PathFollower* Follower = nullptr;
    PlayerController* Runner = nullptr;
    GodModeManager* Manager = nullptr;

private:
    void Record()
    {
        Keep(GodModeManager::StateChange.Subscribe(
            [this](bool on) { Events.push_back(on ? "StateChange(true)" : "StateChange(false)"); }));
        Keep(GodModeManager::EnableTrail.Subscribe([this] { Events.push_back("EnableTrail"); }));
        Keep(GodModeManager::DisableTrail.Subscribe([this] { Events.push_back("DisableTrail"); }));
        Keep(GodModeManager::DisableIndicator.Subscribe([this] { Events.push_back("DisableIndicator"); }));
        Keep(GodModeManager::EnableEffect.Subscribe([this] { Events.push_back("EnableEffect"); }));
        Keep(GodModeManager::EnableIndicator.Subscribe([this] { ++IndicatorShows; }));
        Keep(GodModeManager::SetValueToIndicator.Subscribe([this](float value) {
            ++ValuesSent;
            LastValue = value;
        }));
    }
};

} // namespace sightrun::test
