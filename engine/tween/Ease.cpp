/*
 * Turns an ease and a time fraction into the eased fraction, and an ease into its printable name.
 * Evaluation forwards to the inline curve in EaseCurve.h, so callers that include only Ease.h do
 * not pull tweeny in.
 */
#include "engine/tween/Ease.h"

#include "engine/tween/EaseCurve.h"

namespace eng {

// At or below 0 the result is exactly 0, at or above 1 exactly 1; in between the curve decides, so
// OutQuad at 0.5 gives 0.75.
float EvaluateEase(Ease ease, float t)
{
    return detail::EaseCurve(ease, t);
}

const char* EaseName(Ease ease)
{
    switch (ease) {
    case Ease::Linear: return "Linear";
    case Ease::InSine: return "InSine";
    case Ease::OutSine: return "OutSine";
    case Ease::InOutSine: return "InOutSine";
    case Ease::InQuad: return "InQuad";
    case Ease::OutQuad: return "OutQuad";
    case Ease::InOutQuad: return "InOutQuad";
    case Ease::InCubic: return "InCubic";
    case Ease::OutCubic: return "OutCubic";
    case Ease::InOutCubic: return "InOutCubic";
    case Ease::InQuart: return "InQuart";
    case Ease::OutQuart: return "OutQuart";
    case Ease::InOutQuart: return "InOutQuart";
    case Ease::InQuint: return "InQuint";
    case Ease::OutQuint: return "OutQuint";
    case Ease::InOutQuint: return "InOutQuint";
    case Ease::InExpo: return "InExpo";
    case Ease::OutExpo: return "OutExpo";
    case Ease::InOutExpo: return "InOutExpo";
    case Ease::InCirc: return "InCirc";
    case Ease::OutCirc: return "OutCirc";
    case Ease::InOutCirc: return "InOutCirc";
    case Ease::InBack: return "InBack";
    case Ease::OutBack: return "OutBack";
    case Ease::InOutBack: return "InOutBack";
    case Ease::InElastic: return "InElastic";
    case Ease::OutElastic: return "OutElastic";
    case Ease::InOutElastic: return "InOutElastic";
    case Ease::InBounce: return "InBounce";
    case Ease::OutBounce: return "OutBounce";
    case Ease::InOutBounce: return "InOutBounce";
    }
    // Reached only by a value that is not an enumerator, such as a bad cast from an integer. With
    // no `default` above, compilers can warn when a new ease has no name.
    return "Unknown";
}

} // namespace eng
