#pragma once
// A list of timed actions read from a JSON file and played into the headless platform, so that
// scripted presses reach the game through the same input path as a finger:
//   [{"at": 0.5, "do": "show-screen", "screen": "InGameScreen"},
//    {"at": 1.0, "do": "press"}, {"at": 2.5, "do": "release"},
//    {"at": 3.0, "do": "focus", "value": false}]
// "at" is in seconds of unscaled time since the run started; "after" instead of it, in seconds
// after the action before it in the file was performed (which keeps it next to that action when
// the list is put in time order). Actions: "press" and "release"
// (optional "x", "y": screen pixels), "focus" and "pause" ("value": bool), "rotate" ("value": an
// orientation name such as "LandscapeLeft"), "show-screen" ("screen": a screen type name), "tap"
// ("target": the path of an interface element, "Interface/Screens/MainMenuScreen/TapToPlay"; a press
// at the centre of its screen rectangle, released the next frame), "autoplay" ("value": bool; the
// bot plays the run to the finish, restarting after a knock-out, and leaves the complete screen
// and the next level's lobby to the script) and "quit" (the run ends as when the window closes).
// A tap lifts a finger still held from a "press" first. A tap with "wait": N waits up to N seconds
// from when it comes due (its "at", or later when earlier taps held it up) until a press at the
// element's centre would reach it (shown, on top, interactable), and holds up the actions after
// it; one whose target does not come within its wait fails the script, which ends the run. A
// script of waiting taps follows the game screen by screen whatever the frame rate.
// The file comes from outside the program: every fault is reported, never trusted.

#include "engine/math/Math.h"
#include "engine/platform/FrameInput.h"
#include "ui/EScreenType.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {
class HeadlessPlatform;
class SceneObject;
class World;
} // namespace eng

namespace sightrun::app {

struct ScriptAction {
    enum class Kind { Press, Move, Release, Focus, Pause, Rotate, ShowScreen, Tap, Autoplay, Quit };
    float At = 0.0f;
    /// Seconds after the action before it was performed, when given instead of `At` (which then
    /// holds the time of the action before it, for ordering).
    std::optional<float> After;
    std::size_t Index = 0; ///< the action's place in the file, from 0
    Kind What = Kind::Press;
    bool Value = false;
    eng::Vec2 Position{0.0f};
    eng::DeviceOrientation Orientation = eng::DeviceOrientation::Portrait;
    EScreenType Screen = EScreenType::MainMenuScreen;
    std::string Target;       ///< the object path a tap lands on
    float WaitSeconds = 0.0f; ///< how long a tap waits for its target to be tappable; 0: not at all
};

class TimedScript {
public:
    /// Where presses land when the action names no position (the middle of a 720 x 1280 screen).
    static constexpr eng::Vec2 DefaultTouchPosition{360.0f, 640.0f};

    /// The script in `text`, or nothing with `error` naming the action and the fault.
    static std::optional<TimedScript> Parse(std::string_view text, std::string& error);
    /// The script in the file at `path`, or nothing with `error` saying why (the path included).
    static std::optional<TimedScript> Load(const std::filesystem::path& path, std::string& error);

    /// Performs, in time order, every action due at or before `elapsedSeconds` not yet performed.
    /// Input goes to `platform` and is reported in its next polled frame; a tap's release goes in
    /// on the following call. Tap targets are looked up in the world of the running UIManager.
    void Apply(float elapsedSeconds, eng::HeadlessPlatform& platform);
    /// True once every action has been performed (a tap's release included).
    bool Finished() const { return _next >= _actions.size() && !_tapRelease; }
    /// True once a waiting tap ran out of time (logged); nothing more is performed.
    bool Failed() const { return _failed; }
    /// True while the last "autoplay" action performed handed the run to the bot.
    bool BotSteers() const { return _botSteers; }
    /// True when some action hands the run to the bot.
    bool UsesAutoplay() const;
    /// The actions, sorted by time (the file's order among equal times).
    const std::vector<ScriptAction>& Actions() const { return _actions; }

private:
    /// When `action` falls due, in seconds since the run started.
    float DueAt(const ScriptAction& action) const;
    /// Performs the tap `action` unless it waits for a target not yet tappable; false while it waits.
    bool Tap(const ScriptAction& action, float elapsedSeconds, eng::HeadlessPlatform& platform);

    std::vector<ScriptAction> _actions;
    std::size_t _next = 0;
    std::optional<eng::Vec2> _tapRelease; ///< where the last tap's finger lifts next frame
    std::optional<float> _waitingSince;   ///< when the waiting tap at `_next` came due
    float _lastPerformedAt = 0.0f;        ///< when the last action was performed
    bool _failed = false;
    bool _botSteers = false;
};

/// True when a press at the centre of `object`'s rectangle would reach it: the top-most raycast
/// target there is the object or inside it, and no button on the way is switched off.
bool IsTappable(eng::World& world, eng::SceneObject& object);

/// The scene object at `path` in any scene of `world`, or null.
eng::SceneObject* FindObjectInScenes(const eng::World& world, std::string_view path);

/// The screen type called `name` ("InGameScreen"), or nothing.
std::optional<EScreenType> ScreenTypeFromName(std::string_view name);
/// The orientation called `name` ("Portrait", "LandscapeLeft", ...), or nothing.
std::optional<eng::DeviceOrientation> OrientationFromName(std::string_view name);

} // namespace sightrun::app
