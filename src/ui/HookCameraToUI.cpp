#include "ui/HookCameraToUI.h"

#include "core/Hub.h"
#include "engine/data/TypeRegistry.h"
#include "ui/UIHooks.h"

namespace sightrun {

const eng::AutoRegister HookCameraToUI::Registration([] {
    eng::Register<HookCameraToUI>("HookCameraToUI").Field("_canvas", &HookCameraToUI::_canvas);
});

void HookCameraToUI::Awake()
{
    // Bound to this component, so the handler never runs after it is freed.
    Hub::HookupCamera.Subscribe(*this, [this](eng::Camera* camera) {
        _renderCamera = camera;
        eng::SceneObject* canvas = _canvas.Get();
        if (canvas != nullptr && UIHooks::SetCanvasCamera) {
            UIHooks::SetCanvasCamera(*canvas, camera);
        }
    });
}

} // namespace sightrun
