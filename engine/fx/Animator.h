#pragma once
// Plays an animator controller on its object: one state at a time (two during a cross-fade),
// moving the state's clip through the frame's scaled time in the component `Update` and writing
// the clip's curves into the transforms they name. Transitions are checked once per frame, before
// the clip moves on, and at most one is taken per frame. Clip events call the handlers of the
// `AnimationEventReceiver`s on the same object, once each time the clip passes them.
//
// A disabled animator is frozen: its clip stays where it was and nothing is written, though its
// parameters may still be set; enabled again, it goes on from there.
//
// Parameters are named in the controller and addressed by id: `StringToHash(name)`, computed once
// by the caller (`static const int Launch = Animator::StringToHash("Launch");`). A trigger stays
// set until a transition uses it or it is reset.
//
// Content: {"type": "Animator", "fields": {"controller": {"asset": "assets/Animators/Suitcase"},
// "speed": 1, "useUnscaledTime": false}}.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/AnimatorController.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class Animator final : public Component {
public:
    /// The id of parameter or state `name` (32-bit FNV-1a of its bytes).
    static constexpr std::int32_t StringToHash(std::string_view name)
    {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
        }
        return static_cast<std::int32_t>(hash);
    }

    const std::shared_ptr<AnimatorController>& Controller() const { return _controller; }
    /// Plays `controller` from its default state with its parameters at their defaults.
    void SetController(std::shared_ptr<AnimatorController> controller);

    /// Multiplies the playing speed of every state.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0.0f ? 0.0f : speed; }

    /// Setting a parameter the controller lacks, or one of the other type, logs a warning and
    /// changes nothing.
    void SetBool(std::int32_t id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    /// False when there is no such bool.
    bool GetBool(std::int32_t id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(std::int32_t id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(std::int32_t id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    /// Whether the trigger is set and not yet used.
    bool IsTriggerSet(std::int32_t id) const;
    bool HasParameter(std::int32_t id) const
    {
        EnsureBuilt();
        return FindParameter(id) >= 0;
    }

    /// Jumps to state `stateId` at once, `normalizedTime` plays into its clip. Unknown states
    /// log a warning.
    void Play(std::int32_t stateId, float normalizedTime = 0.0f);
    void Play(std::string_view stateName, float normalizedTime = 0.0f)
    {
        Play(StringToHash(stateName), normalizedTime);
    }

    /// The id of the state playing (the one being faded to, during a cross-fade); 0 without one.
    std::int32_t CurrentStateHash() const;
    bool IsInState(std::int32_t stateId) const { return CurrentStateHash() == stateId && stateId != 0; }
    bool IsInState(std::string_view stateName) const { return IsInState(StringToHash(stateName)); }
    /// Plays of the current state's clip so far (1 at the end of the first; grows past 1).
    float NormalizedTime() const;
    bool IsInTransition() const
    {
        EnsureBuilt();
        return _previous.Index >= 0;
    }

    /// Moves the animation on by `seconds` as one frame would. The frame update calls it.
    void Advance(float seconds);

protected:
    void Awake() override;
    void Update() override;

private:
    static const AutoRegister Registration;

    // The runtime form of the controller, pointing into it.
    struct Binding {
        const TransformCurve* Curve = nullptr;
        Ref<Transform> Target;
    };
    struct StateData {
        std::int32_t Hash = 0;
        const AnimatorState* Source = nullptr;
        std::vector<Binding> Bindings;
    };
    struct Condition {
        int Parameter = -1;
        AnimatorConditionMode Mode = AnimatorConditionMode::If;
    };
    struct Transition {
        int From = -1; // -1: any state
        int To = -1;
        const AnimatorTransition* Source = nullptr;
        std::vector<Condition> Conditions;
    };
    struct ParameterValue {
        std::int32_t Hash = 0;
        AnimatorParameterType Type = AnimatorParameterType::Bool;
        bool Value = false;
    };
    struct Playing {
        int Index = -1;
        float Time = 0.0f;      // seconds played, times the state's speed; not wrapped
        float LastTime = 0.0f;  // `Time` before the last advance
        bool Fresh = true;      // not advanced since entered: events at its start time still fire
        bool FromStart = false; // the last advance began at the entry moment
    };

    void Build();
    void EnsureBuilt() const;
    int FindParameter(std::int32_t id) const;
    int FindState(std::int32_t id) const;
    bool CheckTransitions();
    bool ConditionsHold(const Transition& transition) const;
    bool ExitTimeReached(const Transition& transition) const;
    void Enter(int stateIndex, float duration);
    static void Move(Playing& playing, float seconds);
    /// Fires the events `playing`'s last move passed; false when a handler changed what plays.
    bool FireEvents(const Playing& playing);
    /// Calls the receivers of `name` on this object; false when a handler changed what plays.
    bool Dispatch(const std::string& name);
    void ApplyPose();
    void Warn(std::string_view what, std::int32_t id) const;

    std::shared_ptr<AnimatorController> _controller;
    float _speed = 1.0f;
    bool _useUnscaledTime = false;
    bool _built = false;

    std::vector<ParameterValue> _parameters;
    std::vector<StateData> _states;
    std::vector<Transition> _transitions;
    Playing _current;
    Playing _previous; // the state being faded out, during a cross-fade
    float _fadeDuration = 0.0f;
    float _fadeElapsed = 0.0f;
    // Counts changes of what plays, so that an event handler's change is noticed mid-update.
    std::uint32_t _generation = 0;
};

} // namespace eng
