/*
 * Copies one label's text to another in the late update, for as long as the component is enabled.
 * The direction is easy to misread: `_shadowText` is the source and is only read, while `_text` is
 * overwritten. With either one missing, nothing happens.
 */
#include "ui/lobby/ShadowText.h"

#include "core/UpdateManager.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace sightrun {

const eng::AutoRegister ShadowText::Registration([] {
    eng::Register<ShadowText>("ShadowText")
        .Field("_text", &ShadowText::_text)
        .Field("_shadowText", &ShadowText::_shadowText);
});

void ShadowText::OnEnable()
{
    StartLateUpdate(*this);
}

void ShadowText::OnDisable()
{
    StopLateUpdate(*this);
}

void ShadowText::OnSystemLateUpdate(float /*deltaTime*/)
{
    eng::Text* text = _text.Get();
    const eng::Text* source = _shadowText.Get();
    if (text == nullptr || source == nullptr) {
        return;
    }
    // Comparing first keeps a steady label from copying (and allocating) every frame.
    if (text->GetText() != source->GetText()) {
        text->SetText(source->GetText());
    }
}

} // namespace sightrun
