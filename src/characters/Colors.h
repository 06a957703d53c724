#pragma once

#include "engine/math/Math.h"

namespace sightrun {

/// A character's two colours: its normal look and its look in god mode.
struct Colors {
    Colors() = default;
    /// The default colour first, then the god-mode colour.
    Colors(const eng::Color& defaultColor, const eng::Color& godModeColor)
        : DefaultColor(defaultColor), GodModeColor(godModeColor)
    {}

    eng::Color DefaultColor{1.0f};
    eng::Color GodModeColor{1.0f};
};

} // namespace sightrun
