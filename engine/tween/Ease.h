#pragma once
// The shapes a tween can follow from its start value (0) to its end value (1). Every curve starts
// at exactly 0 and ends at exactly 1; Back and Elastic overshoot on the way.

namespace eng {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad, ///< the default of every tween
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The ease every tween gets unless it is given another.
inline constexpr Ease DefaultEase = Ease::OutQuad;

/// The eased fraction of `t`; `t` is clamped to [0, 1] first.
float EvaluateEase(Ease ease, float t);

/// The name of `ease` as written in code ("OutQuad"), for logs and content.
const char* EaseName(Ease ease);

} // namespace eng
