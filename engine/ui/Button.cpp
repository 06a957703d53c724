/*
 * Holds a pressed flag driven by pointer events and shows it, combined with interactability, as a
 * tint on the target graphic. Down and up events retint at once and Update retints again on its
 * own. A click goes through Press, which checks interactability at that moment before firing
 * OnClick.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

const AutoRegister Button::Registration([] {
    Register<Button>("Button")
        .Field("interactable", &Button::Interactable)
        .Field("normalColor", &Button::NormalColor)
        .Field("pressedColor", &Button::PressedColor)
        .Field("disabledColor", &Button::DisabledColor)
        .Field("targetGraphic", &Button::TargetGraphic);
});

void Button::Awake()
{
    if (!TargetGraphic) {
        TargetGraphic = Owner().GetComponent<Graphic>();
    }
}

void Button::OnEnable()
{
    ApplyTint();
}

void Button::OnDisable()
{
    // Without this, a button disabled in the middle of a press would come back in its pressed
    // colour.
    _pressed = false;
    if (Graphic* graphic = TargetGraphic.Get()) {
        graphic->SetTint(Color(1.0f));
    }
}

// The tint follows groups that change in between presses (a screen fading its group off).
void Button::Update()
{
    ApplyTint();
}

bool Button::IsInteractable() const
{
    return Interactable && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Owner());
}

void Button::Press()
{
    if (IsInteractable()) {
        OnClick.Fire();
    }
}

void Button::OnPointerDown(const PointerEventData& /*data*/)
{
    // A press that starts while the button is not interactable stays unpressed, even if the button
    // becomes interactable before the finger lifts.
    _pressed = IsInteractable();
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData& /*data*/)
{
    _pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData& /*data*/)
{
    Press();
}

void Button::ApplyTint()
{
    Graphic* graphic = TargetGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    graphic->SetTint(!IsInteractable() ? DisabledColor : _pressed ? PressedColor : NormalColor);
}

} // namespace eng
