/*
 * Compiles a controller's named states, transitions and parameters into index-based tables and
 * runs them as a state machine. Build fills the tables, and the public calls that read them go
 * through EnsureBuilt first. Advance then works in a fixed order: take a transition, move the
 * clocks of the current and the fading state, write the pose, fire the events passed. Event
 * handlers may call back into Play or SetController in the middle of this, so Build and Enter
 * raise a generation counter, and the event loops stop once it has changed instead of reading
 * replaced data.
 */
#include "engine/fx/Animator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/AnimationEventReceiver.h"

#include <algorithm>
#include <cmath>

namespace eng {

const AutoRegister Animator::Registration([] {
    Register<Animator>("Animator")
        .Field("controller", &Animator::_controller)
        .Field("speed", &Animator::_speed)
        .Field("useUnscaledTime", &Animator::_useUnscaledTime);
});

namespace {

// Passes of one event a single advance may fire; a huge step does not flood the receivers.
constexpr int MaxEventPasses = 16;

/// How many times the clip's move from `from` to `to` seconds passes `eventTime`.
int CountPasses(const AnimationClip& clip, float eventTime, float from, float to, bool fromStart)
{
    const float length = clip.Duration;
    if (!clip.Loop || length <= 0.0f) {
        // Clamping both ends makes a held clip pass each event once. With length 1 and an event at
        // 1, the move 0.9 to 1.1 becomes 0.9 to 1 and fires; the next move is 1 to 1 and does not,
        // because the start is excluded except on the first move after entry.
        const float a = std::clamp(from, 0.0f, std::max(length, 0.0f));
        const float b = std::clamp(to, 0.0f, std::max(length, 0.0f));
        const bool afterStart = fromStart ? a <= eventTime : a < eventTime;
        return afterStart && eventTime <= b ? 1 : 0;
    }
    if (eventTime < 0.0f || eventTime > length) {
        return 0;
    }
    // Passes are at eventTime + k * length for k = 0, 1, ...
    const double first =
        fromStart ? std::ceil((from - eventTime) / length) : std::floor((from - eventTime) / length) + 1;
    // With length 2 and an event at 0.5, a move from 1.9 to 4.6 gives first = 1 and last = 2: two
    // passes, at 2.5 and 4.5.
    const double last = std::floor((to - eventTime) / length);
    // An event at the very end would otherwise count a pass at time 0 on entry: length 2, event 2
    // and from 0 give first = -1. The cap is applied as a double, before the cast, so a huge count
    // cannot overflow the int.
    const double count = last - std::max(first, 0.0) + 1.0;
    return count <= 0.0 ? 0 : static_cast<int>(std::min(count, static_cast<double>(MaxEventPasses)));
}

} // namespace

void Animator::SetController(std::shared_ptr<AnimatorController> controller)
{
    // The tables hold raw pointers into the controller, so they are rebuilt at once. Passing the
    // controller already in use therefore restarts it.
    _controller = std::move(controller);
    Build();
}

void Animator::Awake()
{
    EnsureBuilt();
}

void Animator::Update()
{
    Advance(_useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void Animator::EnsureBuilt() const
{
    // The runtime tables are a cache of the controller: building them on first use lets an
    // animator whose object has not woken yet take parameters already.
    if (!_built) {
        const_cast<Animator*>(this)->Build();
    }
}

void Animator::Build()
{
    // Set even when there is no controller, so that later calls do not build again; SetController
    // is what rebuilds.
    _built = true;
    _parameters.clear();
    _states.clear();
    _transitions.clear();
    _current = {};
    _previous = {};
    // Raised here as well as in Enter, because a missing controller or one without states returns
    // before Enter, and a running event loop must still notice the change.
    ++_generation;
    if (!_controller) {
        return;
    }
    const AnimatorController& controller = *_controller;
    const std::string& owner = Owner().Name();

    for (const AnimatorParameter& parameter : controller.Parameters) {
        const std::int32_t hash = StringToHash(parameter.Name);
        // Parameters are told apart by hash alone, so two different names with the same hash are
        // also reported as a double declaration.
        if (FindParameter(hash) >= 0) {
            Log::Warning("Animator on \"{}\": parameter \"{}\" is declared twice; the first is kept", owner,
                         parameter.Name);
            continue;
        }
        // The default applies to bools only; a trigger starts unset whatever its default says.
        const bool initial = parameter.Type == AnimatorParameterType::Bool && parameter.DefaultBool;
        _parameters.push_back({hash, parameter.Type, initial});
    }

    for (const AnimatorState& state : controller.States) {
        StateData data{StringToHash(state.Name), &state, {}};
        for (const TransformCurve& curve : state.Clip.Curves) {
            SceneObject* target = curve.Path.empty() ? &Owner() : Owner().Find(curve.Path);
            if (target == nullptr) {
                Log::Warning("Animator on \"{}\": state \"{}\" animates \"{}\", which is not below the object", owner,
                             state.Name, curve.Path);
                // Only this curve is dropped. The state keeps its other curves, its events and its
                // place in the table.
                continue;
            }
            if (!curve.IsOrdered()) {
                Log::Warning("Animator on \"{}\": a curve of state \"{}\" has keys out of time order; it is left out",
                             owner, state.Name);
                continue;
            }
            data.Bindings.push_back({&curve, Ref<Transform>(target->GetTransform())});
        }
        // States with repeated names are all stored, but FindState returns the first, so
        // transitions and Play reach only that one.
        _states.push_back(std::move(data));
    }

    // Transitions from any state are checked first, each group in the order written.
    for (const bool anyState : {true, false}) {
        for (const AnimatorTransition& source : controller.Transitions) {
            if (source.FromAnyState != anyState) {
                continue;
            }
            Transition transition;
            transition.Source = &source;
            transition.From = anyState ? -1 : FindState(StringToHash(source.From));
            transition.To = FindState(StringToHash(source.To));
            // A missing source state also yields -1, the mark for any state. Without this check a
            // misspelled "from" would turn into a transition from everywhere.
            bool usable = transition.To >= 0 && (anyState || transition.From >= 0);
            for (const AnimatorCondition& condition : source.Conditions) {
                const int parameter = FindParameter(StringToHash(condition.Parameter));
                usable = usable && parameter >= 0;
                // The index may be -1 here, but such a transition is dropped below, which lets
                // ConditionsHold and CheckTransitions index the parameters unchecked.
                transition.Conditions.push_back({parameter, condition.Mode});
            }
            if (!usable) {
                Log::Warning("Animator on \"{}\": the transition \"{}\" -> \"{}\" names a missing state or parameter; "
                             "it is left out",
                             owner, anyState ? "(any state)" : source.From, source.To);
                continue;
            }
            // Such a transition would pass every check and be taken as soon as its source state
            // was current.
            if (source.Conditions.empty() && !source.HasExitTime) {
                Log::Warning("Animator on \"{}\": the transition to \"{}\" has neither conditions nor an exit time; "
                             "it is left out",
                             owner, source.To);
                continue;
            }
            _transitions.push_back(std::move(transition));
        }
    }

    if (_states.empty()) {
        return;
    }
    int initial = 0;
    if (!controller.DefaultState.empty()) {
        initial = FindState(StringToHash(controller.DefaultState));
        if (initial < 0) {
            Log::Warning("Animator on \"{}\": default state \"{}\" does not exist; the first state plays", owner,
                         controller.DefaultState);
            initial = 0;
        }
    }
    Enter(initial, 0.0f);
}

int Animator::FindParameter(std::int32_t id) const
{
    for (std::size_t i = 0; i < _parameters.size(); ++i) {
        if (_parameters[i].Hash == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Animator::FindState(std::int32_t id) const
{
    for (std::size_t i = 0; i < _states.size(); ++i) {
        if (_states[i].Hash == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void Animator::Warn(std::string_view what, std::int32_t id) const
{
    Log::Warning("Animator on \"{}\": no {} with id {}", Owner().Name(), what, id);
}

void Animator::SetBool(std::int32_t id, bool value)
{
    EnsureBuilt();
    const int index = FindParameter(id);
    if (index < 0 || _parameters[static_cast<std::size_t>(index)].Type != AnimatorParameterType::Bool) {
        Warn("bool parameter", id);
        return;
    }
    _parameters[static_cast<std::size_t>(index)].Value = value;
}

bool Animator::GetBool(std::int32_t id) const
{
    EnsureBuilt();
    const int index = FindParameter(id);
    return index >= 0 && _parameters[static_cast<std::size_t>(index)].Type == AnimatorParameterType::Bool &&
           _parameters[static_cast<std::size_t>(index)].Value;
}

void Animator::SetTrigger(std::int32_t id)
{
    EnsureBuilt();
    const int index = FindParameter(id);
    if (index < 0 || _parameters[static_cast<std::size_t>(index)].Type != AnimatorParameterType::Trigger) {
        Warn("trigger", id);
        return;
    }
    _parameters[static_cast<std::size_t>(index)].Value = true;
}

void Animator::ResetTrigger(std::int32_t id)
{
    EnsureBuilt();
    const int index = FindParameter(id);
    if (index < 0 || _parameters[static_cast<std::size_t>(index)].Type != AnimatorParameterType::Trigger) {
        Warn("trigger", id);
        return;
    }
    _parameters[static_cast<std::size_t>(index)].Value = false;
}

bool Animator::IsTriggerSet(std::int32_t id) const
{
    EnsureBuilt();
    const int index = FindParameter(id);
    return index >= 0 && _parameters[static_cast<std::size_t>(index)].Type == AnimatorParameterType::Trigger &&
           _parameters[static_cast<std::size_t>(index)].Value;
}

void Animator::Play(std::int32_t stateId, float normalizedTime)
{
    EnsureBuilt();
    const int index = FindState(stateId);
    if (index < 0) {
        Warn("state", stateId);
        return;
    }
    Enter(index, 0.0f);
    const float length = _states[static_cast<std::size_t>(index)].Source->Clip.Duration;
    // Both times start at the same point, so events before it are not fired, while one exactly on
    // it is, since the state is still fresh. Playing a 4 second clip from 0.5 starts at 2: an
    // event at 1 is skipped and one at 2 fires.
    _current.Time = std::max(normalizedTime, 0.0f) * std::max(length, 0.0f);
    _current.LastTime = _current.Time;
}

std::int32_t Animator::CurrentStateHash() const
{
    EnsureBuilt();
    return _current.Index >= 0 ? _states[static_cast<std::size_t>(_current.Index)].Hash : 0;
}

float Animator::NormalizedTime() const
{
    EnsureBuilt();
    if (_current.Index < 0) {
        return 0.0f;
    }
    const float length = _states[static_cast<std::size_t>(_current.Index)].Source->Clip.Duration;
    // A clip without length counts as fully played, which also avoids dividing by zero.
    return length > 0.0f ? _current.Time / length : 1.0f;
}

void Animator::Enter(int stateIndex, float duration)
{
    // Without a fade, or with nothing playing yet, the old state is forgotten at once; this is how
    // Play cuts short a running cross-fade. Otherwise the old state keeps its clock and goes on
    // moving while it fades.
    if (duration > 0.0f && _current.Index >= 0) {
        _previous = _current;
        _fadeDuration = duration;
        _fadeElapsed = 0.0f;
    } else {
        _previous = {};
    }
    _current = {};
    _current.Index = stateIndex;
    ++_generation;
}

bool Animator::ConditionsHold(const Transition& transition) const
{
    for (const Condition& condition : transition.Conditions) {
        const bool value = _parameters[static_cast<std::size_t>(condition.Parameter)].Value;
        // If wants the value true and IfNot wants it false. An empty list holds, which leaves the
        // decision to the exit time.
        if (value != (condition.Mode == AnimatorConditionMode::If)) {
            return false;
        }
    }
    return true;
}

bool Animator::ExitTimeReached(const Transition& transition) const
{
    const AnimationClip& clip = _states[static_cast<std::size_t>(_current.Index)].Source->Clip;
    if (clip.Duration <= 0.0f) {
        return true;
    }
    const float exitTime = transition.Source->ExitTime;
    const float now = _current.Time / clip.Duration;
    // Time is not wrapped, so an exit time of 1 or more counts whole plays: 2.5 on a looping clip
    // means two and a half plays after entry. From then on the test stays true.
    if (!clip.Loop || exitTime >= 1.0f) {
        return now >= exitTime;
    }
    // A looping state leaves when one of its plays passes the exit fraction during the last move.
    const float before = _current.LastTime / clip.Duration;
    // With exit time 0.75, a move from 1.7 to 1.8 plays gives floor(0.95) = 0 and floor(1.05) = 1,
    // so it is reached; 1.8 to 1.9 gives 1 and 1, so it is not. If the conditions fail in that one
    // check, the transition waits for the next play.
    return !_current.Fresh && std::floor(before - exitTime) < std::floor(now - exitTime);
}

bool Animator::CheckTransitions()
{
    if (_previous.Index >= 0) {
        return false; // a cross-fade runs to its end
    }
    // The first transition that passes wins, so the table order set in Build is the priority.
    for (const Transition& transition : _transitions) {
        if (transition.From >= 0 && transition.From != _current.Index) {
            continue;
        }
        if (transition.From < 0 && transition.To == _current.Index && !transition.Source->CanTransitionToSelf) {
            continue;
        }
        if (transition.Source->HasExitTime && !ExitTimeReached(transition)) {
            continue;
        }
        if (!ConditionsHold(transition)) {
            continue;
        }
        // Only triggers named by the transition taken are used up; others stay set for a later
        // one.
        for (const Condition& condition : transition.Conditions) {
            ParameterValue& parameter = _parameters[static_cast<std::size_t>(condition.Parameter)];
            if (parameter.Type == AnimatorParameterType::Trigger) {
                parameter.Value = false;
            }
        }
        Enter(transition.To, transition.Source->Duration);
        return true;
    }
    return false;
}

void Animator::Move(Playing& playing, float seconds)
{
    // The entry mark must be copied before it is cleared, and the old time saved before the step
    // is added, because CountPasses judges the move from these values.
    playing.FromStart = playing.Fresh;
    playing.Fresh = false;
    playing.LastTime = playing.Time;
    playing.Time += seconds;
}

void Animator::Advance(float seconds)
{
    EnsureBuilt();
    if (_current.Index < 0) {
        return;
    }
    // Keeps the clips alive should an event handler hand this animator another controller.
    const std::shared_ptr<AnimatorController> keep = _controller;
    // Clamped again because the registered "speed" field names the member directly and does not
    // pass through SetSpeed.
    const float scale = std::max(_speed, 0.0f);
    const float step = std::max(seconds, 0.0f) * scale;
    // Checked before the move, so a state entered now already gets this whole step.
    CheckTransitions();

    Move(_current, step * _states[static_cast<std::size_t>(_current.Index)].Source->Speed);
    if (_previous.Index >= 0) {
        Move(_previous, step * _states[static_cast<std::size_t>(_previous.Index)].Source->Speed);
        // The fade runs on the animator's speed but not on the speed of either state, so a slow
        // state does not stretch it.
        _fadeElapsed += step;
    }
    // Written before the events fire, so handlers see the transforms as this step leaves them.
    ApplyPose();

    // After a handler's change the current state may be another one and the tables rebuilt, so
    // nothing more of this step may touch them. The events still left in the step are not fired.
    if (!FireEvents(_current)) {
        return;
    }
    if (_previous.Index >= 0) {
        if (!FireEvents(_previous)) {
            return;
        }
        // The fade ends only after a pose at full weight has been written, so the new state's
        // values are reached exactly.
        if (_fadeElapsed >= _fadeDuration) {
            _previous = {};
        }
    }
}

void Animator::ApplyPose()
{
    const auto write = [](const Binding& binding, const Vec3& value, float weight) {
        Transform* target = binding.Target.Get();
        if (target == nullptr) {
            return;
        }
        switch (binding.Curve->Property) {
        case AnimatedProperty::Position:
            target->SetLocalPosition(weight >= 1.0f ? value : glm::mix(target->LocalPosition(), value, weight));
            break;
        case AnimatedProperty::Scale:
            target->SetLocalScale(weight >= 1.0f ? value : glm::mix(target->LocalScale(), value, weight));
            break;
        case AnimatedProperty::Rotation: {
            // Evaluate blends the Euler angles before this conversion, so keys from 0 to 360 make
            // a full turn. Between two states the quaternions are blended instead, which takes the
            // shorter way round.
            const Quat rotation = QuatFromEuler(value);
            target->SetLocalRotation(weight >= 1.0f ? rotation : glm::slerp(target->LocalRotation(), rotation, weight));
            break;
        }
        }
    };
    const auto pose = [&](const Playing& playing, float weight) {
        const StateData& state = _states[static_cast<std::size_t>(playing.Index)];
        const float time = state.Source->Clip.SampleTime(playing.Time);
        for (const Binding& binding : state.Bindings) {
            write(binding, binding.Curve->Evaluate(time), weight);
        }
    };
    float weight = 1.0f;
    if (_previous.Index >= 0) {
        // The fading state sets the pose, and the new one pulls it over by the fade's progress.
        pose(_previous, 1.0f);
        // With 0.1 of a 0.4 second fade elapsed the weight is 0.25: a position at 0 in the old
        // state and 10 in the new one is written as 2.5. What only the old state drives keeps that
        // state's full value.
        weight = _fadeDuration > 0.0f ? std::min(_fadeElapsed / _fadeDuration, 1.0f) : 1.0f;
    }
    pose(_current, weight);
}

bool Animator::FireEvents(const Playing& playing)
{
    const AnimationClip& clip = _states[static_cast<std::size_t>(playing.Index)].Source->Clip;
    // Events fire in the order written, not by time, and all passes of one event come before the
    // next event.
    for (const AnimationEvent& event : clip.Events) {
        const int passes = CountPasses(clip, event.Time, playing.LastTime, playing.Time, playing.FromStart);
        for (int i = 0; i < passes; ++i) {
            if (!Dispatch(event.FunctionName)) {
                return false;
            }
        }
    }
    return true;
}

bool Animator::Dispatch(const std::string& name)
{
    const std::uint32_t generation = _generation;
    // Advance can also be called on a disabled animator, so only going from live to not live
    // during a handler stops the events.
    const bool wasLive = IsActiveAndEnabled();
    bool handled = false;
    // By index: a handler may add components to the object.
    for (std::size_t i = 0; i < Owner().ComponentCount(); ++i) {
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(&Owner().ComponentAt(i));
        if (receiver == nullptr || !receiver->IsActiveAndEnabled() || !receiver->Handles(name)) {
            continue;
        }
        // Invoke stands first so that it runs even after an earlier receiver has handled the
        // event; every live receiver with that name gets the call.
        handled = receiver->Invoke(name) || handled;
        if (generation != _generation || (wasLive && !IsActiveAndEnabled())) {
            return false;
        }
    }
    if (!handled) {
        Log::Warning("Animator on \"{}\": animation event \"{}\" has no receiver", Owner().Name(), name);
    }
    return true;
}

} // namespace eng
