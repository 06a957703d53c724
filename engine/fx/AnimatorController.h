#pragma once
// An animator controller asset: the parameters, states and transitions that animators play.
// One controller is shared by every animator naming it; each animator keeps its own parameter
// values and playing state. Animators read a controller when they take it, so a controller is
// finished before it is handed out (a controller changed afterwards is handed out again).
//
// Content (assets/Animators/Suitcase.json):
//     {"type": "AnimatorController", "fields": {
//       "parameters": [{"name": "Launch", "type": "Trigger"}],
//       "defaultState": "Closed",
//       "states": [{"name": "Closed", "clip": {"duration": 0}},
//                  {"name": "Open", "clip": {"duration": 0.5, "curves": [{"path": "Lid",
//                   "property": "Rotation", "keys": [{"time": 0, "value": [0, 0, 0]},
//                   {"time": 0.5, "value": [-110, 0, 0]}]}],
//                   "events": [{"time": 0.5, "functionName": "OpenFinished"}]}}],
//       "transitions": [{"from": "Closed", "to": "Open", "conditions": [{"parameter": "Launch"}]}]}}

#include "engine/data/Asset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/AnimationClip.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Bool;
    /// A bool's value before anything sets it.
    bool DefaultBool = false;
};

enum class AnimatorConditionMode {
    If,    ///< the bool is true, or the trigger is set
    IfNot, ///< the bool is false
};

struct AnimatorCondition {
    AnimatorConditionMode Mode = AnimatorConditionMode::If;
    std::string Parameter;
};

struct AnimatorTransition {
    /// The state it leaves; ignored when `FromAnyState`.
    std::string From;
    /// Leaves whatever state plays (checked before the playing state's own transitions).
    bool FromAnyState = false;
    std::string To;
    /// All must hold. Triggers they name are used up when the transition is taken.
    std::vector<AnimatorCondition> Conditions;
    /// Also waits for the leaving state to reach `ExitTime` (in plays of its clip: 1 is the end).
    /// A looping state with an exit time below 1 leaves when a play passes that fraction.
    bool HasExitTime = false;
    float ExitTime = 1.0f;
    /// Seconds of cross-fade between the two states; 0 switches at once.
    float Duration = 0.0f;
    /// Whether a transition from any state may restart the state already playing.
    bool CanTransitionToSelf = false;
};

struct AnimatorState {
    std::string Name;
    AnimationClip Clip;
    /// Multiplies the clip's playing speed.
    float Speed = 1.0f;
};

class AnimatorController : public Asset {
public:
    std::vector<AnimatorParameter> Parameters;
    std::vector<AnimatorState> States;
    /// The state an animator starts in; empty: the first state.
    std::string DefaultState;
    std::vector<AnimatorTransition> Transitions;

    /// The state named `name`, or null.
    const AnimatorState* FindState(std::string_view name) const;

private:
    static const AutoRegister Registration;
};

} // namespace eng
