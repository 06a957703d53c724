#pragma once
// A bot that plays like a careful player. Before every frame it looks at the world as the last
// frame left it and scripts the one finger through the headless platform, so its touches reach
// the game exactly as a player's would.
//
// Every frame it weighs a few plans: hold on for a while (from a moment to a few seconds), then let
// go and stand long enough to outlast any obstacle's cycle. It holds while some such plan stays
// clear of every obstacle, and lets go when only standing here does, so it never stops where a
// spinner's arm or a closing jaw will reach it. To judge a plan it watches every collider on the
// "Obstacles" layer (`ColliderTrack`), predicts where each will be and sweeps the runner's capsule
// along the road over the distance the plan covers, input lag and speed ramps included, keeping a
// margin that grows with each failure.
//
// Around the run it does what a player taps: shows the in-game screen over the lobby before the
// first press, restarts after a failure (`Hub::Restart`, as the failed screen's button does) and
// goes on after a completion (`Hub::LevelCompleteScreenClosed`, then `Hub::LoadNextLevel`, as the
// complete screen does), each after a short pause. Asked only to reach the finish, it leaves the
// complete screen and the lobby of a new level to whoever else is playing (a script, a person at
// the window), and it may be started in the middle of a level.
//
// Prompts it answers as a player would, by their buttons, after the same pause: it continues the
// consent notice whenever it is on top, and, when it plays the screens too, closes the rating
// prompt before it goes on from the complete screen. Before its first run it waits for the ad
// network to start (a few seconds at most), so that a consent notice due on this start opens in
// the lobby rather than in the middle of the run.

#include "app/ColliderTrack.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "player/PlayerController.h"
#include "ui/BaseScreen.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace eng {
class HeadlessPlatform;
class World;
} // namespace eng

namespace sightrun::app {

class Autoplay {
public:
    /// Unscaled seconds the bot waits on the failed and the complete screen before tapping on.
    static constexpr float ScreenPauseSeconds = 1.0f;
    /// Unscaled seconds a prompt stays on top before the bot answers it.
    static constexpr float PromptPauseSeconds = 0.5f;
    /// Levels whose attempts the bot remembers: a long run forgets the oldest.
    static constexpr std::size_t RememberedLevels = 128;

    enum class Role {
        PlaysEverything, ///< runs, restarts and goes on by itself
        RunsToTheFinish, ///< runs and restarts, but does not go on from the complete screen
    };

    /// Plays through `platform` from now until destroyed.
    explicit Autoplay(eng::HeadlessPlatform& platform, Role role = Role::PlaysEverything);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    /// Looks at `world` and scripts the input of the next frame; call before each `World::Step`.
    void BeforeFrame(eng::World& world);

    /// True once the last level of the level list has been completed.
    bool Finished() const { return _finished; }
    /// Attempts (runs from the start of the road) per 0-based level number, in this run, for the
    /// last `RememberedLevels` levels played.
    const std::map<int, int>& AttemptsByLevel() const { return _attempts; }
    /// Levels completed in this run.
    int CompletedLevels() const { return _completed; }
    /// Consent notices continued and rating prompts closed, in this run.
    int ConsentsAnswered() const { return _consentsAnswered; }
    int RatingPromptsClosed() const { return _ratingPromptsClosed; }

private:
    struct Plan;
    struct Runner;

    enum class Tap { None, Restart, NextLevel };

    void OnLevelLoaded(int level);
    /// Answers the prompt on top once it has been there for the pause; true while one the bot
    /// answers is on top (the bot does nothing else then).
    bool AnswerPrompt();
    /// Taps `tap` after the screen pause, when the bot plays the screens too.
    void ScheduleTap(Tap tap);
    void OnStateChanged(PlayerController::State state);
    void Rescan(eng::World& world);
    void RecordObstacles(float deltaTime);
    void StartRun();
    void Steer(PlayerController& player);
    bool DescribeRunner(PlayerController& player, Runner& runner) const;
    /// Seconds until the runner following `plan` would come within the margin of an obstacle,
    /// or a negative number when it stays clear over the whole plan.
    float TimeToContact(const Runner& runner, const Plan& plan);
    /// Picks the tracks that could come near the runner's path over the look-ahead of `horizon`
    /// seconds, of which it runs for at most `running`, fitting their motion.
    void SelectNearby(const Runner& runner, float running, float horizon);
    static Segment AxisAt(const Runner& runner, float distance);
    /// Puts the finger down, to stay down for at least `holdAtLeast` seconds of motion.
    void Press(float holdAtLeast = 0.0f);
    void Release();

    eng::HeadlessPlatform& _platform;
    Role _role;
    std::vector<eng::Subscription> _subscriptions; ///< the hub's signals, for the bot's lifetime (it is no component)
    std::vector<std::unique_ptr<ColliderTrack>> _tracks;
    /// A track that may come near the runner's path, with the box it stays in over the look-ahead
    /// (for an unknown motion: everywhere near where it has been).
    struct NearbyTrack {
        ColliderTrack* Track = nullptr;
        eng::Vec3 Low{0.0f};
        eng::Vec3 High{0.0f};
        bool Unknown = false;
    };
    std::vector<NearbyTrack> _nearby;
    PlayerController::State _state = PlayerController::State::Undefined;
    std::map<int, int> _attempts;
    int _level = -1;
    int _levelCount = 0;
    int _completed = 0;
    int _failuresThisLevel = 0;
    bool _rescan = false;
    bool _finished = false;
    bool _holding = false;
    bool _patienceSpent = false;
    bool _warnedNoScreen = false;
    bool _restarted = false; ///< the bot restarted the level and has not run from its lobby yet
    float _motionTime = 0.0f;
    float _commandTime = 0.0f;
    float _commandTarget = 0.0f;
    float _waitingSince = -1.0f;
    float _holdUntil = -1.0f;
    float _tapDue = -1.0f;
    Tap _tap = Tap::None;
    /// The prompt on top when last looked, and since when it has been there (unscaled seconds).
    eng::Ref<BaseScreen> _prompt;
    float _promptSince = -1.0f;
    int _consentsAnswered = 0;
    int _ratingPromptsClosed = 0;
    /// The real length of the last frames, newest at `_nextFrame - 1`: a window's frames vary, and
    /// the bot plans with the longest of them rather than the frame it asks for.
    std::array<float, 30> _recentFrames{};
    std::size_t _nextFrame = 0;
};

} // namespace sightrun::app
