/*
 * Fades a dot by reading its image's colour, replacing the alpha alone and writing it back;
 * without an image it does nothing.
 */
#include "ui/paging/PageDot.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister PageDot::Registration([] {
    eng::Register<PageDot>("PageDot").Base<PooledComponent>().Field("_image", &PageDot::_image);
});

void PageDot::SetDotAlpha(float alpha)
{
    if (eng::Image* image = _image.Get()) {
        eng::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

} // namespace sightrun
