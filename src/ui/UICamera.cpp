/*
 * On waking, stores the configured camera in the static first, so HookupCamera listeners already
 * find it there.
 */
#include "ui/UICamera.h"

#include "core/Hub.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister UICamera::Registration([] {
    eng::Register<UICamera>("UICamera").Field("_camera", &UICamera::_camera);
});

void UICamera::Awake()
{
    Camera = _camera;
    Hub::HookupCamera.Fire(_camera.Get());
}

} // namespace sightrun
