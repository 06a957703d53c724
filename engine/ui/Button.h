#pragma once
// A pressable control: clicks (press and release over it, no drag between) fire `OnClick` while it
// is interactable, and its target graphic is tinted while pressed or not interactable. A control is
// interactable when its own switch is on and every enclosing opacity group allows interaction.

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace eng {

class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    /// Raised on each click; listeners are called in the order they subscribed.
    Event<> OnClick;

    bool Interactable = true;
    Color NormalColor{1.0f};
    Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// The graphic that shows the button's state; the first graphic on the same object when unset.
    Ref<Graphic> TargetGraphic;

    /// Its own switch and every enclosing group's.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    /// Fires `OnClick` as a click would, when interactable (used by tests and keyboard shortcuts).
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    static const AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ApplyTint();

    bool _pressed = false;
};

} // namespace eng
