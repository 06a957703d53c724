#include "app/Autoplay.h"

#include "core/Hub.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "gameplay/godmode/GodModeManager.h"
#include "integration/AdsController.h"
#include "player/InputController.h"
#include "settings/Settings.h"
#include "ui/UIManager.h"
#include "ui/prompts/GDPRScreen.h"
#include "ui/prompts/RateUsScreen.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sightrun::app {

namespace {

using eng::Mat4;
using eng::Vec3;

constexpr float Forever = std::numeric_limits<float>::infinity();
/// Seconds a stopped runner must stay clear where it stands.
constexpr float StandSeconds = 5.5f;
/// How long the bot's plans hold on before they let go, shortest first.
constexpr float HoldSeconds[] = {0.0f, 0.3f, 0.5f, 0.8f, 1.2f, 1.6f, 2.0f, 2.5f};
/// How long a press from standing must be safe before the bot presses.
constexpr float StartPressSeconds = 0.2f;
/// Seconds of standing still after which colliders of unknown motion count where they are.
constexpr float PatienceSeconds = 20.0f;
/// Where the bot's finger lands (the middle of a 720 x 1280 screen).
constexpr eng::Vec2 TouchPosition{360.0f, 640.0f};
/// The distance kept from obstacles, as a share of the runner's radius, on a level's first
/// attempt, and what each failure of the level adds to that share.
constexpr float MarginShare = 0.5f;
constexpr float MarginSharePerFailure = 0.25f;
/// Seconds each failure of the level adds to how far ahead the bot looks.
constexpr float CautionSecondsPerFailure = 0.3f;
/// Frames from scripting a touch to the runner moving by the changed speed: the touch is seen in
/// the next frame, whose speed change the road follower moves by a frame later.
constexpr float InputLagFrames = 2.0f;
/// How closely a fitted motion must explain a collider's past, as a share of the runner's radius.
constexpr float FitToleranceShare = 0.1f;
/// Below this speed (units a second) the runner counts as standing.
constexpr float StandingSpeed = 1e-3f;
/// The slowest the runner is assumed to move when sizing the look-ahead's steps, and the
/// smallest reach a step is sized by, so that neither is ever zero.
constexpr float SlowestSpeed = 1.0f;
constexpr float SmallestReach = 1e-3f;
/// The shortest frame the bot plans with, however small the time scale.
constexpr float ShortestFrameSeconds = 1e-4f;
/// The longest recent frame the bot plans with: a longer stall is one no player could steer
/// through either, and the runner does not sweep its contacts over it.
constexpr float LongestPlannedFrameSeconds = 0.1f;
/// Points along the runner's path and along each collider's predicted motion sampled for the
/// boxes that pick the colliders worth a closer look.
constexpr int PathSamples = 16;
constexpr int MotionSamples = 24;
/// A speed difference (units a second) smaller than this is no change of speed.
constexpr float SmallestSpeedChange = 1e-3f;
/// How far, in bounding radii, a collider reaches beyond where it has been seen: enough for any
/// turn about a point inside it.
constexpr float SweepRadii = 2.0f;

void CollectColliders(eng::SceneObject& object, int layer, std::vector<eng::Collider*>& out)
{
    if (object.Layer() == layer) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            if (auto* collider = dynamic_cast<eng::Collider*>(&object.ComponentAt(i))) {
                out.push_back(collider);
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectColliders(object.Child(i), layer, out);
    }
}

/// Distance from `p` to the box between `low` and `high`.
float PointBoxDistance(const Vec3& p, const Vec3& low, const Vec3& high)
{
    return glm::length(glm::max(glm::max(low - p, p - high), Vec3(0.0f)));
}

/// The margin kept above the runner's head and below its feet: contacts are made a little before
/// shapes meet.
constexpr float FloorMargin = 0.1f;

/// `axis` with each end moved in by `margin` less `FloorMargin` (never past its middle), so that a
/// capsule around it grown by `margin` reaches only `FloorMargin` higher and lower than the
/// runner: the margin keeps obstacles at arm's length, not the floor under the runner's feet.
Segment ShrunkAxis(const Segment& axis, float margin)
{
    const Vec3 along = axis.B - axis.A;
    const float length = glm::length(along);
    if (length <= 1e-6f) {
        return axis;
    }
    const float shift = std::clamp(margin - FloorMargin, 0.0f, 0.5f * length);
    const Vec3 direction = along / length;
    return {axis.A + shift * direction, axis.B - shift * direction};
}

bool BoxesOverlap(const Vec3& lowA, const Vec3& highA, const Vec3& lowB, const Vec3& highB)
{
    return glm::all(glm::lessThanEqual(lowA, highB)) && glm::all(glm::lessThanEqual(lowB, highA));
}

} // namespace

/// What the bot knows of the runner this frame. `DescribeRunner` fills it; the speed and ramp
/// defaults stand in for a game without settings.
struct Autoplay::Runner {
    const eng::Spline* Road = nullptr;
    eng::ColliderShape Capsule;
    Mat4 CapsuleFromRunner{1.0f};
    Vec3 Scale{1.0f};
    float Position = 0.0f;
    float Speed = 0.0f;
    float MoveSpeed = 100.0f;
    float RampSeconds = 0.25f;
    float Radius = 0.5f;
    float Margin = 0.25f;
    float FrameSeconds = 1.0f / 60.0f;

    /// The capsule's axis when the runner stands at `distance` along the road.
    Segment AxisAt(float distance) const
    {
        const Mat4 placement = glm::translate(Mat4(1.0f), Road->PositionAt(distance)) *
                               glm::mat4_cast(Road->RotationAt(distance)) * glm::scale(Mat4(1.0f), Scale) *
                               CapsuleFromRunner;
        return PlaceShape(Capsule, placement).Core;
    }
};

/// Hold for `HoldSeconds` from now (0 or less: let go now; `Forever`: keep holding), watched
/// over `Horizon` seconds.
struct Autoplay::Plan {
    float HoldSeconds = 0.0f;
    float Horizon = 1.0f;
};

Autoplay::Autoplay(eng::HeadlessPlatform& platform, Role role) : _platform(platform), _role(role)
{
    // Whatever the world holds now is watched from the first frame; a level loaded later is
    // scanned again.
    _rescan = true;
    if (const PlayerController* player = PlayerController::Instance.Get()) {
        _state = player->CurrentState();
    }
    _subscriptions.push_back(Hub::LevelLoaded.Subscribe([this](int level) { OnLevelLoaded(level); }));
    _subscriptions.push_back(Hub::LevelComplete.Subscribe([this] {
        ++_completed;
        if (_levelCount > 0 && _level >= _levelCount - 1) {
            _finished = true;
        }
        ScheduleTap(Tap::NextLevel);
    }));
    _subscriptions.push_back(Hub::LevelFailed.Subscribe([this](float) {
        ++_failuresThisLevel;
        ScheduleTap(Tap::Restart);
    }));
    _subscriptions.push_back(
        PlayerController::StateChanged.Subscribe([this](PlayerController::State state) { OnStateChanged(state); }));
}

void Autoplay::ScheduleTap(Tap tap)
{
    if (_role == Role::PlaysEverything || tap == Tap::Restart) {
        _tap = tap;
        _tapDue = eng::Time::UnscaledTimeSinceStart() + ScreenPauseSeconds;
    }
}

Autoplay::~Autoplay()
{
    Release(); // a finger the bot holds is not left down for whoever plays on
}

void Autoplay::OnLevelLoaded(int level)
{
    if (level == _level) {
        return; // already taken up when the runner entered `Start`
    }
    _level = level;
    _failuresThisLevel = 0;
    _rescan = true;
    _tap = Tap::None;
    const GameManager* manager = GameManager::Instance.Get();
    _levelCount = manager != nullptr && manager->MainConfig() ? manager->MainConfig()->LevelCount() : 0;
}

void Autoplay::OnStateChanged(PlayerController::State state)
{
    _state = state;
    if (state == PlayerController::State::Start) {
        // Entered from the runner's own reaction to `LevelLoaded`, possibly before the bot's:
        // the record's level number is already the loaded one.
        if (GameValues::CurrentLevel() != _level) {
            OnLevelLoaded(GameValues::CurrentLevel());
        }
        ++_attempts[_level];
        if (_attempts.size() > RememberedLevels) {
            _attempts.erase(_attempts.begin());
        }
    }
}

void Autoplay::Rescan(eng::World& world)
{
    _rescan = false;
    _tracks.clear();
    _motionTime = 0.0f;
    const int layer = eng::Layers::NameToLayer(PlayerController::ObstacleLayerName);
    if (layer < 0) {
        return;
    }
    std::vector<eng::Collider*> colliders;
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        const eng::Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            CollectColliders(scene.Root(r), layer, colliders);
        }
    }
    for (eng::Collider* collider : colliders) {
        _tracks.push_back(std::make_unique<ColliderTrack>(*collider));
    }
}

void Autoplay::RecordObstacles(float deltaTime)
{
    // Obstacles stand frozen at the start of the road; elsewhere they move.
    if (_state == PlayerController::State::Start || _state == PlayerController::State::Undefined) {
        return;
    }
    _motionTime += deltaTime;
    for (const std::unique_ptr<ColliderTrack>& track : _tracks) {
        if (track->Live()) {
            track->Record(_motionTime);
        } else if (track->HasSamples()) {
            // Smashed or hidden: when it comes back it is learnt afresh.
            track->Clear();
        }
    }
}

void Autoplay::BeforeFrame(eng::World& world)
{
    if (_rescan) {
        Rescan(world);
    }
    RecordObstacles(eng::Time::DeltaTime());
    _recentFrames[_nextFrame] = eng::Time::UnscaledDeltaTime();
    _nextFrame = (_nextFrame + 1) % _recentFrames.size();

    if (AnswerPrompt()) {
        return;
    }
    if (_tap != Tap::None && eng::Time::UnscaledTimeSinceStart() >= _tapDue) {
        const Tap tap = std::exchange(_tap, Tap::None);
        Release();
        if (tap == Tap::Restart) {
            _restarted = true;
            Hub::Restart.Fire();
        } else {
            Hub::LevelCompleteScreenClosed.Fire();
            Hub::LoadNextLevel.Fire();
        }
        return;
    }
    if (PlayerController* player = PlayerController::Instance.Get()) {
        Steer(*player);
    }
}

bool Autoplay::AnswerPrompt()
{
    BaseScreen* top = UIManager::TopScreen();
    auto* consent = dynamic_cast<GDPRScreen*>(top);
    auto* rating = dynamic_cast<RateUsScreen*>(top);
    // The rating prompt over the complete screen is left to whoever goes on from that screen.
    if (rating != nullptr && _role != Role::PlaysEverything) {
        rating = nullptr;
    }
    if (consent == nullptr && rating == nullptr) {
        _prompt.Reset();
        return false;
    }
    const float now = eng::Time::UnscaledTimeSinceStart();
    if (_prompt.Get() != top) {
        _prompt = top;
        _promptSince = now;
    }
    Release();
    if (now < _promptSince + PromptPauseSeconds) {
        return true;
    }
    eng::Button* button = consent != nullptr ? consent->ContinueButton() : rating->CloseButton();
    if (button == nullptr || !button->IsInteractable()) {
        return true; // not answerable yet; a missing button leaves the prompt to the screen's owner
    }
    _prompt.Reset();
    if (consent != nullptr) {
        ++_consentsAnswered;
    } else {
        ++_ratingPromptsClosed;
    }
    button->Press();
    // The screen the prompt covered gets its own pause again before the bot taps on.
    if (_tap != Tap::None) {
        _tapDue = std::max(_tapDue, now + ScreenPauseSeconds);
    }
    return true;
}

void Autoplay::Press(float holdAtLeast)
{
    if (!_holding) {
        _platform.PressTouch(TouchPosition);
        _holding = true;
        _holdUntil = _motionTime + holdAtLeast;
        _commandTime = _motionTime;
        _commandTarget = 1.0f;
    }
}

void Autoplay::Release()
{
    if (_holding) {
        _platform.ReleaseTouch();
        _holding = false;
        _commandTime = _motionTime;
        _commandTarget = 0.0f;
    }
}

bool Autoplay::DescribeRunner(PlayerController& player, Runner& runner) const
{
    const eng::PathFollower* follower = player.PathFollower();
    if (follower == nullptr || follower->Road() == nullptr) {
        return false;
    }
    const eng::CapsuleCollider* capsule = player.Owner().GetComponentInChildren<eng::CapsuleCollider>(true);
    if (capsule == nullptr) {
        return false;
    }
    runner.Road = follower->Road();
    runner.Capsule = capsule->Shape();
    const eng::Transform& runnerTransform = player.GetTransform();
    runner.Scale = runnerTransform.LossyScale();
    const Mat4 placement = glm::translate(Mat4(1.0f), runnerTransform.Position()) *
                           glm::mat4_cast(runnerTransform.Rotation()) * glm::scale(Mat4(1.0f), runner.Scale);
    runner.CapsuleFromRunner = glm::inverse(placement) * capsule->GetTransform().LocalToWorldMatrix();
    const WorldShape body = PlaceShape(runner.Capsule, capsule->GetTransform().LocalToWorldMatrix());
    runner.Radius = body.Radius;
    // The margin grows with each failure, but never past what the capsule's straight part can
    // take back at its ends (`ShrunkAxis`): beyond that it would reach into the floor.
    runner.Margin =
        std::min(runner.Radius * (MarginShare + MarginSharePerFailure * static_cast<float>(_failuresThisLevel)),
                 0.5f * glm::length(body.Core.B - body.Core.A) + FloorMargin);
    runner.Position = follower->AbsolutePosition();
    runner.Speed = follower->Speed();
    if (const auto& settings = Settings::GameSettings) {
        runner.MoveSpeed = settings->PlayerParameters.MoveSpeed;
        runner.RampSeconds = std::max(settings->PlayerParameters.ChangeSpeedDuration, 0.0f);
    }
    // A frame's length decides how far the runner goes before a release takes effect; in a window
    // it varies, so the longest of the last frames counts, not only the one the bot asks for.
    const float longestRecent =
        std::min(*std::max_element(_recentFrames.begin(), _recentFrames.end()), LongestPlannedFrameSeconds);
    const float frame = std::max(_platform.NextFrameSeconds(), longestRecent);
    runner.FrameSeconds = std::max(frame * eng::Time::TimeScale(), ShortestFrameSeconds);
    return true;
}

float Autoplay::TimeToContact(const Runner& runner, const Plan& plan)
{
    const float topSpeed = std::max({runner.MoveSpeed, runner.Speed, SlowestSpeed});
    const float step = std::min(runner.FrameSeconds, std::max(runner.Radius + runner.Margin, SmallestReach) / topSpeed);
    const float reach = runner.Radius + runner.Margin;
    const float length = runner.Road->Length();

    // The speed ramp running now, then the plan's own presses and releases, each ramping over the
    // controller's change time, each starting after the input lag.
    const float lag = InputLagFrames * runner.FrameSeconds;
    struct Ramp {
        float From = 0.0f;
        float To = 0.0f;
        float Start = 0.0f;
        float Seconds = 0.0f;
        float At(float t) const
        {
            if (t <= Start) {
                return From;
            }
            return Seconds > 0.0f && t < Start + Seconds ? From + (To - From) * (t - Start) / Seconds : To;
        }
    };
    const float heldSpeed = runner.MoveSpeed;
    Ramp ramp{runner.Speed, _commandTarget > 0.0f ? heldSpeed : 0.0f, 0.0f, 0.0f};
    if (std::fabs(ramp.To - ramp.From) > SmallestSpeedChange) {
        // The last touch or release reaches the speed only after the input lag: until then the
        // runner keeps its speed, then ramps over what is left of the change time.
        const float sinceCommand = _motionTime - _commandTime;
        ramp.Start = std::max(lag - sinceCommand, 0.0f);
        ramp.Seconds = std::max(runner.RampSeconds - std::max(sinceCommand - lag, 0.0f), runner.FrameSeconds);
    }
    struct Command {
        float At;
        float Target;
    };
    Command commands[2];
    int commandCount = 0;
    const bool holdNow = plan.HoldSeconds > 0.0f;
    if (holdNow != (_commandTarget > 0.0f)) {
        commands[commandCount++] = {lag, holdNow ? heldSpeed : 0.0f};
    }
    if (holdNow && plan.HoldSeconds < Forever) {
        commands[commandCount++] = {plan.HoldSeconds + lag, 0.0f};
    }

    float position = runner.Position;
    float axisPosition = -1.0f;
    Segment axis;
    Vec3 low{0.0f};
    Vec3 high{0.0f};
    int next = 0;
    for (float t = 0.0f; t < plan.Horizon;) {
        // A standing runner is looked at once a frame: only the obstacles move, and none of their
        // solid parts moves through its own thickness in a frame.
        const bool standing = ramp.At(t) <= StandingSpeed && (next >= commandCount || commands[next].At > t);
        const float dt = standing ? runner.FrameSeconds : step;
        t += dt;
        if (next < commandCount && commands[next].At <= t) {
            ramp = Ramp{ramp.At(t), commands[next].Target, t, runner.RampSeconds};
            ++next;
        }
        position = std::clamp(position + ramp.At(t) * dt, 0.0f, length);
        if (position != axisPosition) {
            axisPosition = position;
            axis = ShrunkAxis(AxisAt(runner, position), runner.Margin);
            low = glm::min(axis.A, axis.B) - Vec3(reach);
            high = glm::max(axis.A, axis.B) + Vec3(reach);
        }
        for (const NearbyTrack& nearby : _nearby) {
            if (!BoxesOverlap(low, high, nearby.Low, nearby.High)) {
                continue;
            }
            if (nearby.Unknown) {
                // Not understood yet: it may be anywhere near where it has been.
                WorldShape box;
                box.IsBox = true;
                box.Center = 0.5f * (nearby.Low + nearby.High);
                box.HalfExtents = 0.5f * (nearby.High - nearby.Low);
                if (Distance(axis, box) < reach) {
                    return t;
                }
                continue;
            }
            const WorldShape shape = nearby.Track->ShapeAhead(t);
            if (PointBoxDistance(shape.Center, low, high) > shape.BoundingRadius()) {
                continue;
            }
            if (Distance(axis, shape) < reach) {
                return t;
            }
        }
    }
    return -1.0f;
}

Segment Autoplay::AxisAt(const Runner& runner, float distance)
{
    return runner.AxisAt(distance);
}

void Autoplay::SelectNearby(const Runner& runner, float running, float horizon)
{
    _nearby.clear();
    const float travel = std::max(runner.MoveSpeed, runner.Speed) * running;
    Vec3 low{std::numeric_limits<float>::max()};
    Vec3 high{std::numeric_limits<float>::lowest()};
    for (int i = 0; i <= PathSamples; ++i) {
        const Segment axis = runner.AxisAt(runner.Position + travel * static_cast<float>(i) / PathSamples);
        low = glm::min(low, glm::min(axis.A, axis.B));
        high = glm::max(high, glm::max(axis.A, axis.B));
    }
    const Vec3 grow(runner.Radius + runner.Margin);
    low -= grow;
    high += grow;
    for (const std::unique_ptr<ColliderTrack>& track : _tracks) {
        if (!track->Live()) {
            continue;
        }
        const WorldShape now = track->ShapeAhead(0.0f);
        const Vec3 sweep(SweepRadii * now.BoundingRadius());
        const Vec3 reachLow = track->HasSamples() ? track->ReachMin() : now.Center;
        const Vec3 reachHigh = track->HasSamples() ? track->ReachMax() : now.Center;
        const bool uniform = track->CurrentMotion() == ColliderTrack::Motion::Uniform;
        if (!uniform && !BoxesOverlap(low, high, reachLow - sweep, reachHigh + sweep)) {
            continue;
        }
        NearbyTrack nearby{track.get(), Vec3(0.0f), Vec3(0.0f), false};
        if (track->Fit(FitToleranceShare * runner.Radius) == ColliderTrack::Motion::Unknown && track->HasSamples() &&
            !_patienceSpent) {
            nearby.Unknown = true;
            nearby.Low = reachLow - sweep;
            nearby.High = reachHigh + sweep;
        } else {
            // The box the predicted shape stays in over the look-ahead, grown by the largest
            // move between two of the samples so that nothing slips between them.
            Vec3 boxLow{std::numeric_limits<float>::max()};
            Vec3 boxHigh{std::numeric_limits<float>::lowest()};
            Vec3 previous = now.Center;
            float largestMove = 0.0f;
            for (int i = 0; i <= MotionSamples; ++i) {
                const WorldShape shape = track->ShapeAhead(horizon * static_cast<float>(i) / MotionSamples);
                const Vec3 extent(shape.BoundingRadius());
                boxLow = glm::min(boxLow, shape.Center - extent);
                boxHigh = glm::max(boxHigh, shape.Center + extent);
                largestMove = std::max(largestMove, glm::length(shape.Center - previous));
                previous = shape.Center;
            }
            nearby.Low = boxLow - Vec3(largestMove);
            nearby.High = boxHigh + Vec3(largestMove);
        }
        if (BoxesOverlap(low, high, nearby.Low, nearby.High)) {
            _nearby.push_back(nearby);
        }
    }
}

void Autoplay::Steer(PlayerController& player)
{
    using State = PlayerController::State;
    const State state = player.CurrentState();
    if (state != State::Start && state != State::Launch && state != State::Continue) {
        Release();
        return;
    }
    if (state == State::Start) {
        if (_holding) {
            // A finger left over from the last run: lift it, and start with a fresh touch.
            Release();
            return;
        }
        if (UIManager::Instance && !UIManager::GameUIEnabled()) {
            if (_role == Role::RunsToTheFinish && !_restarted) {
                return; // a new level's lobby is left to whoever goes on from the complete screen
            }
            if (AdsController::ConsentMayStillBeAsked()) {
                return; // a notice due on this start opens in the lobby, where a player would see it
            }
            // Where a player's tap on the lobby would open the in-game screen.
            if (UIManager::ShowScreen(EScreenType::InGameScreen) == nullptr && !_warnedNoScreen) {
                eng::Log::Warning("Autoplay: there is no InGameScreen to show; input stays locked");
                _warnedNoScreen = true;
            }
            return;
        }
    }
    if (state == State::Launch) {
        _restarted = false;
    }
    if (InputController::Locked()) {
        Release();
        return;
    }
    if (GodModeManager::Active()) {
        Press();
        return;
    }
    Runner runner;
    if (!DescribeRunner(player, runner)) {
        return;
    }
    if (!_holding && runner.Speed <= StandingSpeed) {
        if (_waitingSince < 0.0f) {
            _waitingSince = _motionTime;
        }
    } else {
        _waitingSince = -1.0f;
    }
    _patienceSpent = _waitingSince >= 0.0f && _motionTime - _waitingSince > PatienceSeconds;
    const float caution = CautionSecondsPerFailure * static_cast<float>(_failuresThisLevel);
    const float stopping = InputLagFrames * runner.FrameSeconds + runner.RampSeconds + StandSeconds + caution;
    const float running =
        HoldSeconds[std::size(HoldSeconds) - 1] + InputLagFrames * runner.FrameSeconds + runner.RampSeconds;
    SelectNearby(runner, running, running + StandSeconds + caution);

    if (_holding && _motionTime < _holdUntil) {
        // A press from standing was judged safe for this long: a shorter touch would end before
        // the runner's speed change got going, and it would not move at all.
        return;
    }
    // Plans that hold on for a while, then let go and stand: the shortest first, so that the bot
    // goes on as soon as some stretch of running ends where it can safely wait.
    // From standing a touch must last long enough for the speed change to get going; a runner
    // that is still moving may be caught again at once.
    const bool standing = !_holding && runner.Speed <= StandingSpeed;
    const float shortest = standing ? StartPressSeconds : InputLagFrames * runner.FrameSeconds;
    float latestContact = -1.0f;
    for (const float hold : HoldSeconds) {
        const float seconds = std::max(hold, shortest);
        const float contact = TimeToContact(runner, {seconds, seconds + stopping});
        if (contact < 0.0f) {
            Press(standing ? shortest : 0.0f);
            return;
        }
        latestContact = std::max(latestContact, contact);
        if (contact <= seconds + InputLagFrames * runner.FrameSeconds) {
            break; // struck while still running: every longer hold is struck there too
        }
    }
    const float stopTime = TimeToContact(runner, {0.0f, stopping});
    // No plan stays clear: the one struck latest leaves the most time to find a better one.
    if (stopTime < 0.0f || stopTime >= latestContact) {
        Release();
    } else {
        Press();
    }
}

} // namespace sightrun::app
