/*
 * Returns the interface's static state to empty: manager, stack, canvas and camera references,
 * hooks.
 */
#include "ui/UIStatics.h"

#include "ui/GameUI.h"
#include "ui/UICamera.h"
#include "ui/UIHooks.h"
#include "ui/UIManager.h"

namespace sightrun {

void UIStatics::Reset()
{
    UIManager::ResetStatics();
    GameUI::CanvasTrm.Reset();
    UICamera::Camera.Reset();
    UIHooks::Reset();
}

} // namespace sightrun
