#pragma once
// The one reset of every static face of the interface frame.

namespace sightrun {

class UIStatics {
public:
    UIStatics() = delete;

    /// Clears the screen stack, `UIManager::Instance`, `GameUI::CanvasTrm`, `UICamera::Camera`
    /// and the widget hooks (tests call it before each case).
    static void Reset();
};

} // namespace sightrun
