#include "ui/GoBackButton.h"

#include "core/Hub.h"
#include "engine/data/TypeRegistry.h"
#include "ui/UIHooks.h"
#include "utility/SceneExt.h"

namespace sightrun {

const eng::AutoRegister GoBackButton::Registration([] {
    eng::Register<GoBackButton>("GoBackButton").Field("_button", &GoBackButton::_button);
});

void GoBackButton::Awake()
{
    eng::SceneObject* button = _button.Get();
    if (button == nullptr) {
        SceneExt::ComponentNotAssigned(*this);
        return;
    }
    if (UIHooks::AddClickListener) {
        // The listener needs nothing of this component, so it stays harmless if it outlives it.
        UIHooks::AddClickListener(*button, [] { Hub::GoBack.Fire(); });
    }
}

} // namespace sightrun
