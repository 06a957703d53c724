/*
 * Registers the types that make up an animator controller under the names used in content, from
 * single keys up to the controller itself, and offers a lookup of states by name. The registered
 * members are the plain data that Animator::Build later reads to make its runtime tables.
 */
#include "engine/fx/AnimatorController.h"

namespace eng {

const AutoRegister AnimatorController::Registration([] {
    RegisterEnum<AnimatedProperty>("AnimatedProperty", {{"Position", AnimatedProperty::Position},
                                                        {"Rotation", AnimatedProperty::Rotation},
                                                        {"Scale", AnimatedProperty::Scale}});
    RegisterEnum<CurveInterpolation>("CurveInterpolation", {{"Linear", CurveInterpolation::Linear},
                                                            {"Smooth", CurveInterpolation::Smooth},
                                                            {"Constant", CurveInterpolation::Constant}});
    RegisterEnum<AnimatorParameterType>(
        "AnimatorParameterType", {{"Bool", AnimatorParameterType::Bool}, {"Trigger", AnimatorParameterType::Trigger}});
    RegisterEnum<AnimatorConditionMode>("AnimatorConditionMode",
                                        {{"If", AnimatorConditionMode::If}, {"IfNot", AnimatorConditionMode::IfNot}});
    // The types nest: keys sit in curves, curves and events in a clip, a clip in a state, and
    // states in the controller.
    Register<AnimationKey>("AnimationKey").Field("time", &AnimationKey::Time).Field("value", &AnimationKey::Value);
    Register<TransformCurve>("TransformCurve")
        .Field("path", &TransformCurve::Path)
        .Field("property", &TransformCurve::Property)
        .Field("interpolation", &TransformCurve::Interpolation)
        .Field("keys", &TransformCurve::Keys);
    Register<AnimationEvent>("AnimationEvent")
        .Field("time", &AnimationEvent::Time)
        .Field("functionName", &AnimationEvent::FunctionName);
    Register<AnimationClip>("AnimationClip")
        .Field("name", &AnimationClip::Name)
        .Field("duration", &AnimationClip::Duration)
        .Field("loop", &AnimationClip::Loop)
        .Field("curves", &AnimationClip::Curves)
        .Field("events", &AnimationClip::Events);
    // Animator::Build reads "defaultBool" for bools only; on a trigger it has no effect.
    Register<AnimatorParameter>("AnimatorParameter")
        .Field("name", &AnimatorParameter::Name)
        .Field("type", &AnimatorParameter::Type)
        .Field("defaultBool", &AnimatorParameter::DefaultBool);
    Register<AnimatorCondition>("AnimatorCondition")
        .Field("mode", &AnimatorCondition::Mode)
        .Field("parameter", &AnimatorCondition::Parameter);
    // With "fromAnyState" set, "from" is not looked up. "exitTime" counts only together with
    // "hasExitTime", and a transition having neither that nor conditions is left out by the
    // animator.
    Register<AnimatorTransition>("AnimatorTransition")
        .Field("from", &AnimatorTransition::From)
        .Field("fromAnyState", &AnimatorTransition::FromAnyState)
        .Field("to", &AnimatorTransition::To)
        .Field("conditions", &AnimatorTransition::Conditions)
        .Field("hasExitTime", &AnimatorTransition::HasExitTime)
        .Field("exitTime", &AnimatorTransition::ExitTime)
        .Field("duration", &AnimatorTransition::Duration)
        .Field("canTransitionToSelf", &AnimatorTransition::CanTransitionToSelf);
    Register<AnimatorState>("AnimatorState")
        .Field("name", &AnimatorState::Name)
        .Field("clip", &AnimatorState::Clip)
        .Field("speed", &AnimatorState::Speed);
    // An empty "defaultState" makes the first state play, as does one that names no state.
    Register<AnimatorController>("AnimatorController")
        .Field("parameters", &AnimatorController::Parameters)
        .Field("states", &AnimatorController::States)
        .Field("defaultState", &AnimatorController::DefaultState)
        .Field("transitions", &AnimatorController::Transitions);
});

const AnimatorState* AnimatorController::FindState(std::string_view name) const
{
    // Compares the names themselves, while the animator's own lookup compares hashes. The first of
    // several equal names is returned, or null when none matches. The pointer leads into the
    // vector, so adding or removing states can leave it dangling.
    for (const AnimatorState& state : States) {
        if (state.Name == name) {
            return &state;
        }
    }
    return nullptr;
}

} // namespace eng
