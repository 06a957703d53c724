#pragma once
// Carries the character's colour pair to the god-mode meter: while enabled it passes every
// `Character::ColorChanged` to the meter's `SetTargetColor`. It sits next to the meter; without
// an authored `indicator` it takes the meter on its own object when it wakes.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class GodModeIndicator;

class IndicatorColorLink final : public eng::Component {
public:
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    /// The meter that takes the god-mode colour.
    eng::Ref<GodModeIndicator> _indicator;
};

} // namespace sightrun
