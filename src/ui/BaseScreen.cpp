/*
 * Shows and hides a screen by switching its root object, with the virtual hooks run around that
 * switch, and passes back requests on to `UIManager`.
 */
#include "ui/BaseScreen.h"

#include "engine/data/TypeRegistry.h"
#include "ui/UIManager.h"

namespace sightrun {

const eng::AutoRegister BaseScreen::Registration([] {
    eng::Register<BaseScreen>("BaseScreen").Field("_gameObject", &BaseScreen::_gameObject);
});

void BaseScreen::Show()
{
    if (eng::SceneObject* root = _gameObject.Get()) {
        root->SetActive(true);
    }
    OnShowBegin();
}

void BaseScreen::Hide()
{
    OnHideBegin();
    // Virtual, so a screen's own `HideInstant` also runs on a normal hide.
    HideInstant();
    OnHide.Fire();
}

void BaseScreen::HideInstant()
{
    if (eng::SceneObject* root = _gameObject.Get()) {
        root->SetActive(false);
    }
}

void BaseScreen::GoBack()
{
    UIManager::GoBack();
}

} // namespace sightrun
