#pragma once
// Procedural animation clips: keyframed curves on the local position, rotation or scale of named
// transforms below an animator's object, and named events at clip times. Plain data, written in
// content inside an animator controller (see `AnimatorController.h`) or built in code.

#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace eng {

/// What a curve drives on its transform.
enum class AnimatedProperty {
    Position, ///< local position
    Rotation, ///< local rotation, keyed as Euler angles in degrees (so keys may turn past 180)
    Scale,    ///< local scale
};

/// How a curve moves between two keys.
enum class CurveInterpolation {
    Linear,
    Smooth,   ///< eases out of each key and into the next
    Constant, ///< holds each key's value until the next key
};

struct AnimationKey {
    float Time = 0.0f; ///< seconds into the clip
    Vec3 Value{0.0f};
};

struct TransformCurve {
    /// Slash-separated path of child names from the animator's object ("Lid/Handle"); empty for
    /// the object itself.
    std::string Path;
    AnimatedProperty Property = AnimatedProperty::Position;
    CurveInterpolation Interpolation = CurveInterpolation::Linear;
    /// In time order. Before the first key the curve holds its value, and after the last one too.
    std::vector<AnimationKey> Keys;

    /// The curve's value at `time` seconds; zero for a curve without keys. At or past the last
    /// key it is that key's value exactly.
    Vec3 Evaluate(float time) const;
    /// Whether the keys are in time order.
    bool IsOrdered() const;
};

/// Calls the named handler of the animator object's event receivers when the clip passes `Time`.
struct AnimationEvent {
    float Time = 0.0f;
    std::string FunctionName;
};

struct AnimationClip {
    std::string Name;
    /// Seconds of one play; a clip of zero length shows its first moment.
    float Duration = 1.0f;
    /// Plays again from the start when it ends; otherwise holds its last moment.
    bool Loop = false;
    std::vector<TransformCurve> Curves;
    std::vector<AnimationEvent> Events;

    /// Where in the clip `stateTime` seconds of playing fall: wrapped when looping, else held at
    /// the end.
    float SampleTime(float stateTime) const;
};

} // namespace eng
