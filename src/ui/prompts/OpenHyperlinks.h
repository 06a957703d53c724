#pragma once
// Opens the link under a tap on a rich text label: the <link> span's id is the address, handed to
// the platform's URL handler (which opens only web and store addresses). A tap beside every link
// does nothing. The label must be a raycast target for the tap to reach it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class AutoRegister;
class Text;
} // namespace eng

namespace sightrun {

class OpenHyperlinks : public eng::Component, public eng::IPointerClickHandler {
public:
    void OnPointerClick(const eng::PointerEventData& data) override;

    static const eng::AutoRegister Registration;

private:
    eng::Ref<eng::Text> _text;
};

} // namespace sightrun
