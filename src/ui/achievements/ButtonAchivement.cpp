/*
 * Turns a click of the button on the same object into a step back in the screen manager. The
 * button is looked up once, in Awake, so one added later is not bound.
 */
#include "ui/achievements/ButtonAchivement.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"
#include "utility/SceneExt.h"

namespace sightrun {

const eng::AutoRegister ButtonAchivement::Registration([] {
    eng::Register<ButtonAchivement>("ButtonAchivement").Base<BaseScreen>();
});

void ButtonAchivement::Awake()
{
    eng::Button* button = Owner().GetComponent<eng::Button>();
    if (button == nullptr) {
        eng::Log::Warning("{}no Button on its object; the back button does nothing", SceneExt::ComponentName(*this));
        return;
    }
    button->OnClick.Subscribe(*this, [this] { ButtonBackAchivment(); });
}

// Closes whichever screen is on top, without checking that it is the achievements screen.
void ButtonAchivement::ButtonBackAchivment()
{
    UIManager::GoBack();
}

} // namespace sightrun
