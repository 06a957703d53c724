/*
 * Turns a tap on a label into a request to open an address: the tap's position is looked up in the
 * label's text and the link found there goes to the platform. With no label, link or platform the
 * tap is dropped silently.
 */
#include "ui/prompts/OpenHyperlinks.h"

#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"

#include <string>

namespace sightrun {

const eng::AutoRegister OpenHyperlinks::Registration([] {
    eng::Register<OpenHyperlinks>("OpenHyperlinks").Field("_text", &OpenHyperlinks::_text);
});

void OpenHyperlinks::OnPointerClick(const eng::PointerEventData& data)
{
    const eng::Text* text = _text.Get();
    if (text == nullptr) {
        return;
    }
    const std::string link = text->FindLinkAt(data.Position);
    if (link.empty()) {
        return;
    }
    if (eng::Platform* platform = GetWorld().GetPlatform()) {
        platform->OpenUrl(link);
    }
}

} // namespace sightrun
