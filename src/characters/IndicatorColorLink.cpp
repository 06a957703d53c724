/*
 * Settles the receiving meter once in `Awake`, then forwards each colour pair from a subscription
 * renewed at every enable.
 */
#include "characters/IndicatorColorLink.h"

#include "characters/Character.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/godmode/GodModeIndicator.h"

namespace sightrun {

const eng::AutoRegister IndicatorColorLink::Registration([] {
    eng::Register<IndicatorColorLink>("IndicatorColorLink").Field("indicator", &IndicatorColorLink::_indicator);
});

void IndicatorColorLink::Awake()
{
    if (!_indicator) {
        _indicator = GetComponent<GodModeIndicator>();
    }
}

void IndicatorColorLink::OnEnable()
{
    Character::ColorChanged.SubscribeWhileEnabled(*this, [this](const Colors& colors) {
        // Resolved at each signal, not captured, so a link whose meter is missing or gone simply
        // drops the colours.
        if (GodModeIndicator* meter = _indicator.Get()) {
            meter->SetTargetColor(colors);
        }
    });
}

} // namespace sightrun
