#pragma once
// A simple panel that is hidden from its start and shown on demand: its own opacity group is
// fully transparent and lets input through while hidden, and opaque and blocking when shown.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class CanvasGroup;
} // namespace eng

namespace sightrun {

class BClosedOpenStore : public eng::Component {
public:
    /// The panel created last; reads null once it is gone.
    static inline eng::Ref<BClosedOpenStore> Instance;
    /// The opacity group of that panel's own object (null when it has none).
    static inline eng::Ref<eng::CanvasGroup> Group;

    /// Opaque, blocks input, interactable.
    void Show();
    /// Transparent, lets input through, not interactable.
    void Hide();

    /// Forgets the panel and its group (tests, before each case).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Start() override { Hide(); }
};

} // namespace sightrun
