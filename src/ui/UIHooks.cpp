/*
 * Empties the four interface hooks, returning their callers to the fallbacks.
 */
#include "ui/UIHooks.h"

namespace sightrun {

void UIHooks::Reset()
{
    AddClickListener = nullptr;
    SetCanvasCamera = nullptr;
    ScreenSize = nullptr;
    IsSplashFinished = nullptr;
}

} // namespace sightrun
