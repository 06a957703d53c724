/*
 * Turns a JSON list of timed actions into a checked, sorted script and plays it into the headless
 * platform. `Load` reads the file, `Parse` walks the list and `ParseAction` reads the time, the
 * kind and then that kind's fields; the first fault drops the whole script, its text gaining
 * context on the way up. At run time `Apply` moves `_next` through the sorted list, while
 * `_lastPerformedAt`, `_waitingSince` and `_tapRelease` carry state from one call to the next. A
 * tap spans two calls, press then lift, so `Apply` needs a polled frame between calls.
 */
#include "app/TimedScript.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStatics.h"
#include "ui/UIManager.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <utility>

namespace sightrun::app {

namespace {

using Json = nlohmann::json;

// A script is a hand-written list of a few dozen actions; anything far larger is not one.
constexpr std::uintmax_t MaxScriptBytes = 1u << 20;

// Searched in both directions: `ReadKind` goes from name to kind and `NameOf` from kind to name. A
// new kind needs a row here, a case in `AllowedKey`, `ParseAction` and `Apply`, and its name in
// the message of `ReadKind`.
constexpr std::array<std::pair<std::string_view, ScriptAction::Kind>, 10> ActionNames{{
    {"press", ScriptAction::Kind::Press},
    {"move", ScriptAction::Kind::Move},
    {"release", ScriptAction::Kind::Release},
    {"focus", ScriptAction::Kind::Focus},
    {"pause", ScriptAction::Kind::Pause},
    {"rotate", ScriptAction::Kind::Rotate},
    {"show-screen", ScriptAction::Kind::ShowScreen},
    {"tap", ScriptAction::Kind::Tap},
    {"autoplay", ScriptAction::Kind::Autoplay},
    {"quit", ScriptAction::Kind::Quit},
}};

// An object path is a short slash-separated list of names, not a document.
constexpr std::size_t MaxTargetLength = 1024;
// The longest a tap may wait for its target: an hour is already far beyond any screen's delay.
constexpr double MaxWaitSeconds = 3600.0;
// A script runs for minutes; times past this (eleven days) are mistakes.
constexpr double MaxActionSeconds = 1.0e6;
// A press further out than this is a typing mistake, not a place on any screen.
constexpr double MaxCoordinate = 1.0e6;

// Matched by exact spelling, so "portrait" is not found. The names are repeated in the error text
// of `ReadOrientation`, which must follow a change here.
constexpr std::array<std::pair<std::string_view, eng::DeviceOrientation>, 6> OrientationNames{{
    {"Portrait", eng::DeviceOrientation::Portrait},
    {"PortraitUpsideDown", eng::DeviceOrientation::PortraitUpsideDown},
    {"LandscapeLeft", eng::DeviceOrientation::LandscapeLeft},
    {"LandscapeRight", eng::DeviceOrientation::LandscapeRight},
    {"FaceUp", eng::DeviceOrientation::FaceUp},
    {"FaceDown", eng::DeviceOrientation::FaceDown},
}};

std::string_view NameOf(ScriptAction::Kind kind)
{
    // The view points into a string literal of the table, so it stays valid for the whole run; a
    // kind without a row gives an empty view.
    const auto entry =
        std::find_if(ActionNames.begin(), ActionNames.end(), [&](const auto& e) { return e.second == kind; });
    return entry != ActionNames.end() ? entry->first : std::string_view{};
}

/// The keys each kind of action may carry besides "at" and "do".
bool AllowedKey(ScriptAction::Kind kind, std::string_view key)
{
    // There is no default case, which lets a compiler warn when a new kind is not handled. Quit
    // takes no key of its own.
    switch (kind) {
    case ScriptAction::Kind::Press:
    case ScriptAction::Kind::Move:
    case ScriptAction::Kind::Release: return key == "x" || key == "y";
    case ScriptAction::Kind::Focus:
    case ScriptAction::Kind::Pause:
    case ScriptAction::Kind::Rotate:
    case ScriptAction::Kind::Autoplay: return key == "value";
    case ScriptAction::Kind::ShowScreen: return key == "screen";
    case ScriptAction::Kind::Tap: return key == "target" || key == "wait";
    case ScriptAction::Kind::Quit: return false;
    }
    return false;
}

// Each reader below takes one action's JSON object and fills its part of `action`; on a fault it
// returns false with `error` saying what is wrong.

/// "at" (seconds since the run started) or "after" (seconds after the action before it).
bool ReadTime(const Json& item, ScriptAction& action, std::string& error)
{
    const auto at = item.find("at");
    const auto after = item.find("after");
    const auto when = at != item.end() ? at : after;
    // The two comparisons are equal when both keys are present or both are missing, and either is
    // a fault. The order matters: with neither key `when` is the end iterator, and the first test
    // stops before it is dereferenced.
    if ((at == item.end()) == (after == item.end()) || !when->is_number()) {
        error = "needs \"at\" (or \"after\" instead): a number of seconds";
        return false;
    }
    const double seconds = when->get<double>();
    // The range is checked on the double, before the narrowing to float. Near the upper limit a
    // float still resolves 1/16 of a second.
    if (!std::isfinite(seconds) || seconds < 0.0 || seconds > MaxActionSeconds) {
        error = fmt::format("has an \"{}\" outside 0 to 1000000 seconds", when.key());
        return false;
    }
    if (at != item.end()) {
        action.At = static_cast<float>(seconds);
    } else {
        // `At` keeps its default of 0 here; `Parse` fills it in, since that needs the action
        // before this one.
        action.After = static_cast<float>(seconds);
    }
    return true;
}

/// "do": the kind of action, and no key that kind does not take.
bool ReadKind(const Json& item, ScriptAction& action, std::string& error)
{
    const auto what = item.find("do");
    if (what == item.end() || !what->is_string()) {
        error = "needs \"do\": one of press, move, release, focus, pause, rotate, show-screen, tap, autoplay, quit";
        return false;
    }
    const std::string& name = what->get_ref<const std::string&>();
    const auto kind =
        std::find_if(ActionNames.begin(), ActionNames.end(), [&](const auto& e) { return e.first == name; });
    if (kind == ActionNames.end()) {
        error = fmt::format("has an unknown action \"{}\"", name);
        return false;
    }
    action.What = kind->second;
    // A misspelt or misplaced key is refused rather than ignored: "wait" on a "press" fails with
    // the key and the action named. This needs `action.What`, so the kind is looked up first.
    for (const auto& [key, value] : item.items()) {
        if (key != "at" && key != "after" && key != "do" && !AllowedKey(action.What, key)) {
            error = fmt::format("has an unknown key \"{}\" for \"{}\"", key, name);
            return false;
        }
    }
    return true;
}

/// "press", "move", "release": optional "x" and "y" in screen pixels.
bool ReadPosition(const Json& item, ScriptAction& action, std::string& error)
{
    // Both axes start from the default and are replaced one by one, so {"x": 100} alone gives
    // (100, 640).
    action.Position = TimedScript::DefaultTouchPosition;
    for (int axis = 0; axis < 2; ++axis) {
        const char* key = axis == 0 ? "x" : "y";
        const auto coordinate = item.find(key);
        if (coordinate == item.end()) {
            continue;
        }
        // The type test comes first because `get<double>` throws on a value such as a string.
        // Negative coordinates pass, as the limit is on the magnitude.
        if (!coordinate->is_number() || !std::isfinite(coordinate->get<double>()) ||
            std::fabs(coordinate->get<double>()) > MaxCoordinate) {
            error = fmt::format("has a \"{}\" that is not a screen coordinate", key);
            return false;
        }
        action.Position[axis] = coordinate->get<float>();
    }
    return true;
}

/// "focus", "pause", "autoplay": "value", true or false.
bool ReadSwitch(const Json& item, ScriptAction& action, std::string& error)
{
    const auto value = item.find("value");
    // Just a JSON boolean will do: 1 or "true" is refused. The message takes its name from
    // `action.What`, which `ReadKind` has set by now, because three kinds share this reader.
    if (value == item.end() || !value->is_boolean()) {
        error = fmt::format("\"{}\" needs \"value\": true or false", NameOf(action.What));
        return false;
    }
    action.Value = value->get<bool>();
    return true;
}

/// "rotate": "value", an orientation name.
bool ReadOrientation(const Json& item, ScriptAction& action, std::string& error)
{
    const auto value = item.find("value");
    // A missing key, a value that is not a string and an unknown name all end as an empty
    // optional, so one message covers the three.
    const std::optional<eng::DeviceOrientation> orientation =
        value != item.end() && value->is_string() ? OrientationFromName(value->get_ref<const std::string&>())
                                                  : std::nullopt;
    if (!orientation) {
        error = "\"rotate\" needs \"value\": Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, "
                "FaceUp or FaceDown";
        return false;
    }
    action.Orientation = *orientation;
    return true;
}

/// "show-screen": "screen", a screen type name.
bool ReadScreen(const Json& item, ScriptAction& action, std::string& error)
{
    const auto screen = item.find("screen");
    const std::optional<EScreenType> type = screen != item.end() && screen->is_string()
                                                ? ScreenTypeFromName(screen->get_ref<const std::string&>())
                                                : std::nullopt;
    if (!type) {
        error = "\"show-screen\" needs \"screen\": a screen type name such as InGameScreen";
        return false;
    }
    action.Screen = *type;
    return true;
}

/// "tap": "target", an object path, and optional "wait" in seconds.
bool ReadTap(const Json& item, ScriptAction& action, std::string& error)
{
    const auto target = item.find("target");
    if (target == item.end() || !target->is_string() || target->get_ref<const std::string&>().empty() ||
        target->get_ref<const std::string&>().size() > MaxTargetLength) {
        error = "\"tap\" needs \"target\": the path of an interface element such as "
                "Interface/Screens/MainMenuScreen/TapToPlay";
        return false;
    }
    action.Target = target->get<std::string>();
    if (const auto wait = item.find("wait"); wait != item.end()) {
        // Written as "not above 0" so that a NaN would fail too. An explicit 0 is refused; a tap
        // that should not wait leaves the key out and keeps the default of 0.
        if (!wait->is_number() || !(wait->get<double>() > 0.0) || wait->get<double>() > MaxWaitSeconds) {
            error = "has a \"wait\" that is not a number of seconds above 0 and up to 3600";
            return false;
        }
        action.WaitSeconds = wait->get<float>();
    }
    return true;
}

/// Reads one action: its time, its kind, then what that kind takes.
bool ParseAction(const Json& item, ScriptAction& action, std::string& error)
{
    if (!item.is_object()) {
        error = "is not an object";
        return false;
    }
    // The kind has to be read before the switch below, which picks the reader by `action.What`.
    // The short circuit also keeps the first fault's text from being overwritten.
    if (!ReadTime(item, action, error) || !ReadKind(item, action, error)) {
        return false;
    }
    switch (action.What) {
    case ScriptAction::Kind::Press:
    case ScriptAction::Kind::Move:
    case ScriptAction::Kind::Release: return ReadPosition(item, action, error);
    case ScriptAction::Kind::Focus:
    case ScriptAction::Kind::Pause:
    case ScriptAction::Kind::Autoplay: return ReadSwitch(item, action, error);
    case ScriptAction::Kind::Rotate: return ReadOrientation(item, action, error);
    case ScriptAction::Kind::ShowScreen: return ReadScreen(item, action, error);
    case ScriptAction::Kind::Tap: return ReadTap(item, action, error);
    case ScriptAction::Kind::Quit: return true;
    }
    return true;
}

} // namespace

// Tries the enum values from 0 to `RateUsScreen` and compares their `ToString` text, so there is
// no second table to maintain. An enumerator placed after `RateUsScreen` would not be found until
// the bound moves. The name "Unknown" is refused even if a value in the range prints that way.
std::optional<EScreenType> ScreenTypeFromName(std::string_view name)
{
    for (std::int32_t value = 0; value <= static_cast<std::int32_t>(EScreenType::RateUsScreen); ++value) {
        const auto type = static_cast<EScreenType>(value);
        if (name == ToString(type) && name != "Unknown") {
            return type;
        }
    }
    return std::nullopt;
}

std::optional<eng::DeviceOrientation> OrientationFromName(std::string_view name)
{
    for (const auto& [orientationName, orientation] : OrientationNames) {
        if (orientationName == name) {
            return orientation;
        }
    }
    return std::nullopt;
}

std::optional<TimedScript> TimedScript::Parse(std::string_view text, std::string& error)
{
    Json document;
    // The JSON library reports where the text breaks only by throwing; the message goes into the
    // error the caller logs.
    try {
        document = Json::parse(text);
    } catch (const Json::exception& e) {
        error = fmt::format("is not JSON ({})", e.what());
        return std::nullopt;
    }
    if (!document.is_array()) {
        error = "is not a list of actions";
        return std::nullopt;
    }
    // An empty list is valid and gives a script that is finished from the start.
    TimedScript script;
    script._actions.reserve(document.size());
    for (std::size_t index = 0; index < document.size(); ++index) {
        ScriptAction action;
        std::string fault;
        if (!ParseAction(document[index], action, fault)) {
            // The fault texts are written to follow this prefix, as in: action 3 has an unknown
            // action "jump".
            error = fmt::format("action {} {}", index, fault);
            return std::nullopt;
        }
        action.Index = index;
        // With "at" 5, "after" 1 and "at" 2 in the file, the `At` values become 5, 5 and 2, and
        // sorting puts the third action first with the other two still side by side. Chained
        // "after" actions inherit the same value in turn. A leading "after" keeps 0 and counts
        // from the start of the run.
        if (action.After && index > 0) {
            action.At = script._actions.back().At; // keeps to the action before it when sorted
        }
        script._actions.push_back(action);
    }
    // The sort must be stable: an "after" action has the same `At` as the one it follows, and
    // swapping them would measure its delay from the wrong action.
    std::stable_sort(script._actions.begin(), script._actions.end(),
                     [](const ScriptAction& a, const ScriptAction& b) { return a.At < b.At; });
    return script;
}

std::optional<TimedScript> TimedScript::Load(const std::filesystem::path& path, std::string& error)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = fmt::format("Cannot read the script '{}': not a file", path.string());
        return std::nullopt;
    }
    // The `error_code` overloads report trouble without throwing. `ec` is tested on the right
    // because `file_size` sets it while the left side is evaluated.
    if (std::filesystem::file_size(path, ec) > MaxScriptBytes || ec) {
        error = fmt::format("Cannot read the script '{}': larger than {} bytes", path.string(), MaxScriptBytes);
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // This tests the file stream, which is in a failed state if it could not be opened. An empty
    // file sets the fail bit on `text` instead, so it goes on to `Parse` and is reported there as
    // not being JSON.
    if (!file) {
        error = fmt::format("Cannot read the script '{}'", path.string());
        return std::nullopt;
    }
    std::optional<TimedScript> script = Parse(text.str(), error);
    if (!script) {
        error = fmt::format("The script '{}': {}", path.string(), error);
    }
    return script;
}

eng::SceneObject* FindObjectInScenes(const eng::World& world, std::string_view path)
{
    // Scenes are tried in the world's order and the first match wins, so a path present in two
    // scenes gives the object of the earlier one. A scene on its way out is skipped, or a tap
    // could land on a screen that is being taken down.
    for (std::size_t index = 0; index < world.SceneCount(); ++index) {
        const eng::Scene& scene = world.SceneAt(index);
        if (scene.IsUnloading()) {
            continue;
        }
        if (eng::SceneObject* found = scene.Find(path)) {
            return found;
        }
    }
    return nullptr;
}

bool TimedScript::UsesAutoplay() const
{
    // Looks at the kind and not at the value, so a script whose single autoplay action says false
    // counts as well.
    return std::any_of(_actions.begin(), _actions.end(),
                       [](const ScriptAction& action) { return action.What == ScriptAction::Kind::Autoplay; });
}

bool IsTappable(eng::World& world, eng::SceneObject& object)
{
    const eng::RectTransform* rect = object.GetComponent<eng::RectTransform>();
    if (rect == nullptr || !object.ActiveInHierarchy()) {
        return false;
    }
    const eng::SceneObject* hit = eng::EventSystem::Raycast(world, rect->ScreenRect().Center(), eng::Ui::ScreenSize());
    // Climbs from the object that was hit towards the root. A hit on a label inside `object`
    // reaches it and succeeds; a hit on something lying over it runs out of parents and fails. The
    // button test comes before the identity test so that a disabled button on `object` itself also
    // refuses.
    for (; hit != nullptr; hit = hit->Parent()) {
        const eng::Button* button = hit->GetComponent<eng::Button>();
        if (button != nullptr && !button->IsInteractable()) {
            return false;
        }
        if (hit == &object) {
            return true;
        }
    }
    return false;
}

// False means that the same action must be tried again on the next call. True means that it is
// done with: pressed if `_tapRelease` is set, otherwise skipped or, with `_failed` set, given up.
bool TimedScript::Tap(const ScriptAction& action, float elapsedSeconds, eng::HeadlessPlatform& platform)
{
    // Without a running UIManager the target counts as not found, so a waiting tap keeps waiting
    // and a plain one is skipped.
    eng::SceneObject* object =
        UIManager::Instance ? FindObjectInScenes(UIManager::Instance->GetWorld(), action.Target) : nullptr;
    const eng::RectTransform* rect = object ? object->GetComponent<eng::RectTransform>() : nullptr;
    if (action.WaitSeconds > 0.0f) {
        // Set on the first try and kept over the retries. A tap with a wait of 2 first tried at
        // 3.0 s may succeed on a later call, and gives up on the first call past 5.0 s that finds
        // it untappable.
        if (!_waitingSince) {
            _waitingSince = elapsedSeconds;
        }
        // A null `rect` has to be ruled out first; a non-null one implies that both the object and
        // the UIManager exist.
        if (rect == nullptr || !IsTappable(UIManager::Instance->GetWorld(), *object)) {
            if (elapsedSeconds <= *_waitingSince + action.WaitSeconds) {
                return false;
            }
            eng::Log::Error("Script action {}: '{}' could not be tapped within {:.1f} s; the script stops",
                            action.Index, action.Target, action.WaitSeconds);
            _failed = true;
            return true;
        }
    } else if (rect == nullptr) {
        eng::Log::Error("Script action {}: no interface element '{}' to tap; the tap is skipped", action.Index,
                        action.Target);
        return true;
    }
    if (platform.IsTouching()) {
        // A finger still held from a press lifts first, as a player's would to tap elsewhere.
        platform.ReleaseTouch();
        // The tap stays at `_next`, so its target is looked up afresh on the next call and the
        // press goes to where it is then.
        return false;
    }
    const eng::Vec2 centre = rect->ScreenRect().Center();
    platform.PressTouch(centre);
    _tapRelease = centre;
    return true;
}

float TimedScript::DueAt(const ScriptAction& action) const
{
    // Counts from when the previous action really happened, not from when it was due: if a tap due
    // at 2.0 s got through at 3.5 s, an "after" of 1 falls due at 4.5 s. This holds just for the
    // action at `_next`.
    return action.After ? _lastPerformedAt + *action.After : action.At;
}

void TimedScript::Apply(float elapsedSeconds, eng::HeadlessPlatform& platform)
{
    // The press went out last frame; lifting now makes it a tap rather than a hold. A finger
    // lifted this frame cannot come down again before the next.
    if (_tapRelease) {
        platform.MoveTouch(*_tapRelease);
        platform.ReleaseTouch();
        _tapRelease.reset();
        return;
    }
    // One call may perform several actions. As `_lastPerformedAt` becomes `elapsedSeconds`, an
    // "after" of 0 runs in the same call, while an "after" of 0.1 behind an action performed late
    // at 1.4 s waits until 1.5 s.
    while (!_failed && _next < _actions.size() && DueAt(_actions[_next]) <= elapsedSeconds) {
        const ScriptAction& action = _actions[_next];
        if (action.What == ScriptAction::Kind::Tap) {
            if (!Tap(action, elapsedSeconds, platform)) {
                return; // waiting for its target; the actions after it wait too
            }
            // Cleared so that the next waiting tap starts its own clock instead of inheriting this
            // one's.
            _waitingSince.reset();
            _lastPerformedAt = elapsedSeconds;
            ++_next;
            if (_tapRelease) {
                return; // one press per frame: later actions wait for the release on the next call
            }
            continue;
        }
        ++_next;
        _lastPerformedAt = elapsedSeconds;
        switch (action.What) {
        case ScriptAction::Kind::Press: platform.PressTouch(action.Position); break;
        case ScriptAction::Kind::Move: platform.MoveTouch(action.Position); break;
        case ScriptAction::Kind::Release:
            // The finger moves before it lifts, so a release without coordinates ends at the
            // default position and not where the press was.
            platform.MoveTouch(action.Position);
            platform.ReleaseTouch();
            break;
        case ScriptAction::Kind::Focus: platform.SetFocus(action.Value); break;
        case ScriptAction::Kind::Pause: platform.SetPause(action.Value); break;
        case ScriptAction::Kind::Rotate: platform.SetOrientation(action.Orientation); break;
        case ScriptAction::Kind::ShowScreen:
            // A screen that cannot be shown is logged and the script goes on, unlike a waiting tap
            // that runs out of time.
            if (UIManager::ShowScreen(action.Screen) == nullptr) {
                eng::Log::Warning("Script action {}: there is no {} to show", action.Index, ToString(action.Screen));
            }
            break;
        case ScriptAction::Kind::Autoplay: _botSteers = action.Value; break;
        case ScriptAction::Kind::Quit: platform.RequestQuit(); break;
        case ScriptAction::Kind::Tap: break; // performed above
        }
    }
}

} // namespace sightrun::app
