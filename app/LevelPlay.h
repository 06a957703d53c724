#pragma once
// One level of the level list played from its start in a world of its own, headless: the
// checker's way to run the real game code and physics under a schedule of its choosing.
//
// Every play of the same level with the same seed is the same until the first touch: the
// engine's and the game's static faces are cleared, the random numbers are seeded and the same
// number of frames is run before the play is ready. Frame 0 of a play is the frame in which the
// first press is seen (the runner launches and the obstacles start moving).

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/platform/HeadlessPlatform.h"
#include "player/PlayerController.h"

#include <cstdint>
#include <memory>
#include <string>

namespace sightrun::app {

class LevelPlay {
public:
    /// Seconds of each frame: the game's own frame time.
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    /// Builds the world, loads configuration `level` (0-based) of the list and waits at the start
    /// of the road with the in-game screen shown. `Ready()` says whether that worked.
    LevelPlay(int level, std::uint32_t seed);
    ~LevelPlay();
    LevelPlay(const LevelPlay&) = delete;
    LevelPlay& operator=(const LevelPlay&) = delete;

    /// True when the level stands at its start and a touch would steer the runner.
    bool Ready() const { return _ready; }
    /// Why the play is not ready; empty when it is.
    const std::string& Problem() const { return _problem; }

    /// Holds the finger down (or lifts it) for the next frame, then runs that frame.
    void Step(bool hold);

    eng::World& World() { return *_world; }
    PlayerController& Runner() const { return *PlayerController::Instance; }
    PlayerController::State State() const { return _state; }
    /// The runner's distance along the road.
    float Position() const;
    /// The road's distances of the control points tagged Start and Finish.
    float StartDistance() const { return _startDistance; }
    float FinishDistance() const { return _finishDistance; }
    /// The number of configurations in the level list and the id of the one played.
    int LevelCount() const { return _levelCount; }
    const std::string& LevelId() const { return _levelId; }

    /// The runner's capsule and where it sits relative to the runner's placement on the road.
    const eng::ColliderShape& Capsule() const { return _capsule; }
    const eng::Mat4& CapsuleFromRunner() const { return _capsuleFromRunner; }
    const eng::Vec3& RunnerScale() const { return _runnerScale; }

private:
    bool Prepare(int level);

    eng::HeadlessPlatform _platform{FrameSeconds};
    std::unique_ptr<eng::World> _world;
    eng::Subscription _stateSubscription;
    PlayerController::State _state = PlayerController::State::Undefined;
    bool _ready = false;
    bool _holding = false;
    std::string _problem;
    float _startDistance = 0.0f;
    float _finishDistance = 0.0f;
    int _levelCount = 0;
    std::string _levelId;
    eng::ColliderShape _capsule;
    eng::Mat4 _capsuleFromRunner{1.0f};
    eng::Vec3 _runnerScale{1.0f};
};

} // namespace sightrun::app
