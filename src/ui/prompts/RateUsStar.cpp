/*
 * Passes a tap on one star to its screen and switches that star's picture when told to. The star
 * does not light itself: SelectStar only asks, and the screen answers by calling EnableStar or
 * DisableStar along its row. No separate lit flag is kept; IsLit reads the picture's own active
 * state.
 */
#include "ui/prompts/RateUsStar.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "ui/prompts/RateUsScreen.h"

namespace sightrun {

const eng::AutoRegister RateUsStar::Registration([] {
    eng::Register<RateUsStar>("RateUsStar")
        .Field("_button", &RateUsStar::_button)
        .Field("_enabledStar", &RateUsStar::_enabledStar);
});

eng::Button* RateUsStar::Button() const
{
    return _button.Get();
}

void RateUsStar::Awake()
{
    if (eng::Button* button = _button.Get()) {
        button->OnClick.Subscribe(*this, [this] { SelectStar(); });
    }
}

void RateUsStar::SelectStar()
{
    if (RateUsScreen* screen = _rateUsScreen.Get()) {
        screen->SelectStar(*this);
    }
}

void RateUsStar::EnableStar()
{
    if (eng::SceneObject* star = _enabledStar.Get()) {
        star->SetActive(true);
    }
}

void RateUsStar::DisableStar()
{
    if (eng::SceneObject* star = _enabledStar.Get()) {
        star->SetActive(false);
    }
}

bool RateUsStar::IsLit() const
{
    const eng::SceneObject* star = _enabledStar.Get();
    return star != nullptr && star->ActiveSelf();
}

} // namespace sightrun
