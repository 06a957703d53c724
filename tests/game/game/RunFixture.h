#pragma once
// The real main scene and levels from the game's content, played headless with scripted touches,
// with every hub signal recorded as the executable's trace would record it.

#include "tests/game/GameFixture.h"

#include "core/Hub.h"
#include "core/SignalTrace.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "gameplay/obstacles/ObstacleGeneric.h"
#include "gameplay/obstacles/ObstacleRef.h"
#include "player/PlayerController.h"
#include "ui/UIManager.h"

#include <algorithm>
#include <string>
#include <vector>

namespace sightrun::test {

/// One recorded fire: the signal, its payload as JSON text, and when (game and real seconds).
struct TracedSignal {
    std::string Name;
    std::string Payload;
    float GameTime = 0.0f;
    float RealTime = 0.0f;
};

class TraceLog final : public SignalTracer {
public:
    void Record(std::string_view signal, std::string_view payloadJson) override
    {
        Lines.push_back({std::string(signal), std::string(payloadJson), eng::Time::TimeSinceStart(),
                         eng::Time::UnscaledTimeSinceStart()});
    }

    /// The fires of `signal`, in order.
    std::vector<TracedSignal> Of(std::string_view signal) const
    {
        std::vector<TracedSignal> found;
        std::copy_if(Lines.begin(), Lines.end(), std::back_inserter(found),
                     [&](const TracedSignal& line) { return line.Name == signal; });
        return found;
    }

    std::vector<TracedSignal> Lines;
};

class RunFixture : public GameFixture {
public:
    /// True when every part the obstacle hides when smashed is showing.
    static bool Intact(const ObstacleGeneric& obstacle)
    {
        return std::all_of(obstacle.PartsToHide.begin(), obstacle.PartsToHide.end(),
                           [](const eng::Ref<eng::SceneObject>& part) { return !part || part->ActiveSelf(); });
    }

protected:
    using State = PlayerController::State;

    RunFixture()
    {
        FrameSeconds = 1.0f / 60.0f;
        SignalTrace::Install(&Trace);
        eng::Content::SetRoot(SIGHTRUN_CONTENT_DIR);
    }

    ~RunFixture() override { SignalTrace::Install(nullptr); }

    /// Loads the main scene at player level `level` and steps until the level is loaded and the
    /// runner waits at its start.
    void StartGame(int level = 0)
    {
        GameValues::SetCurrentLevel(level);
        ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
        ASSERT_TRUE(StepUntil([] { return Runner() && Runner()->CurrentState() == State::Start; }, 10));
        ASSERT_TRUE(Errors.empty()) << Errors.front();
    }

    static PlayerController* Runner() { return PlayerController::Instance.Get(); }

    /// The first touch as the lobby would take it: the HUD goes on top, then the finger goes down.
    void TouchToPlay()
    {
        UIManager::ShowScreen(EScreenType::InGameScreen);
        Platform.PressTouch({200.0f, 400.0f});
        Step();
    }

    void Release()
    {
        Platform.ReleaseTouch();
        Step();
    }

    template <typename Condition>
    bool StepUntil(Condition condition, int maxFrames = 6000)
    {
        for (int i = 0; i < maxFrames && !condition(); ++i) {
            Step();
        }
        return condition();
    }

    bool StepUntilState(State state, int maxFrames = 6000)
    {
        return StepUntil([&] { return Runner()->CurrentState() == state; }, maxFrames);
    }

    /// Lets the runner pass through obstacles until the next knock-out rule change (the runner
    /// switches the layers back on at launch and continue).
    static void PassThroughObstacles(bool pass)
    {
        eng::Layers::IgnoreLayerCollision(eng::Layers::NameToLayer(PlayerController::PlayerLayerName),
                                          eng::Layers::NameToLayer(PlayerController::ObstacleLayerName), pass);
    }

    /// Every obstacle of the loaded level scenes.
    std::vector<ObstacleGeneric*> LevelObstacles()
    {
        std::vector<ObstacleGeneric*> obstacles;
        for (std::size_t s = 0; s < World().SceneCount(); ++s) {
            const eng::Scene& scene = World().SceneAt(s);
            if (&scene == GameScene) {
                continue;
            }
            for (std::size_t r = 0; r < scene.RootCount(); ++r) {
                scene.Root(r).GetComponentsInChildren(obstacles, true);
            }
        }
        return obstacles;
    }

    /// A plain wall across the road `ahead` road units in front of the runner, in the level
    /// scene: an obstacle that cannot be slipped past, whatever the level's own obstacles do.
    ObstacleGeneric& BlockRoadAhead(float ahead)
    {
        const eng::PathFollower& follower = *Runner()->PathFollower();
        const float at = follower.AbsolutePosition() + ahead;
        eng::Scene& level = World().SceneAt(World().SceneCount() - 1);
        eng::SceneObject& root = level.CreateObject("Test Wall");
        ObstacleGeneric& wall = root.AddComponent<ObstacleGeneric>();
        eng::SceneObject& part = root.CreateChild("Wall");
        part.SetLayer(eng::Layers::NameToLayer(PlayerController::ObstacleLayerName));
        part.GetTransform().SetPosition(follower.Road()->PositionAt(at) + eng::Vec3(0.0f, 1.0f, 0.0f));
        part.GetTransform().SetRotation(follower.Road()->RotationAt(at));
        part.AddComponent<eng::Rigidbody>().SetIsKinematic(true);
        part.AddComponent<eng::BoxCollider>().SetSize({40.0f, 6.0f, 1.0f});
        part.AddComponent<ObstacleRef>().SetObstacle(&wall);
        wall.PartsToHide.emplace_back(&part);
        return wall;
    }

    TraceLog Trace;
};

} // namespace sightrun::test
