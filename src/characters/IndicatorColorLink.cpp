#include "characters/IndicatorColorLink.h"

#include "characters/Character.h"
#include "gameplay/godmode/GodModeIndicator.h"

namespace sightrun {

const eng::AutoRegister IndicatorColorLink::Registration([] {
    eng::Register<IndicatorColorLink>("IndicatorColorLink").Field("indicator", &IndicatorColorLink::indicator);
});

void IndicatorColorLink::Awake()
{
    if (!indicator) {
        indicator = GetComponent<GodModeIndicator>();
    }
}

void IndicatorColorLink::OnEnable()
{
    _colorSubscription = Character::ColorChanged.Subscribe([this](const Colors& colors) {
        if (GodModeIndicator* meter = indicator.Get()) {
            meter->SetTargetColor(colors);
        }
    });
}

void IndicatorColorLink::OnDisable()
{
    _colorSubscription.Dispose();
}

} // namespace sightrun
