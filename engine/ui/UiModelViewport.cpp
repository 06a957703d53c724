/*
 * Registers the viewport component with its one content field, and recognises viewports by
 * scanning an object's components, whatever their enabled state.
 */
#include "engine/ui/UiModelViewport.h"

#include "engine/core/SceneObject.h"

namespace eng {

const AutoRegister UiModelViewport::Registration([] {
    Register<UiModelViewport>("UiModelViewport").Field("clip", &UiModelViewport::Clip);
});

bool UiModelViewport::IsViewport(const SceneObject& object)
{
    for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
        if (dynamic_cast<const UiModelViewport*>(&object.ComponentAt(i)) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace eng
