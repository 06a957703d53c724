#pragma once
// The lobby's touch area. A press on it replaces the lobby with the in-game HUD. Interface
// presses are handled before the game's frame work, so the input controller sees the same
// touch begin in the same frame with the HUD on top, and that touch launches the runner.

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class TapToPlay : public eng::Component, public eng::IPointerDownHandler {
public:
    /// Hides the lobby and shows the HUD, unless the runner may not be steered (knocked out or
    /// finishing), in which case the lobby stays up.
    void OnPointerDown(const eng::PointerEventData& data) override;

    static const eng::AutoRegister Registration;
};

} // namespace sightrun
