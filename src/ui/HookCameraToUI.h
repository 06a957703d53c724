#pragma once
// Makes each camera announced through `Hub.HookupCamera` the rendering camera of one canvas.
// Only announcements made after its creation reach it.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class HookCameraToUI : public eng::Component {
public:
    /// The camera last announced (null before any, or when the announcement carried none).
    eng::Camera* RenderCamera() const { return _renderCamera.Get(); }

    static const eng::AutoRegister Registration;

protected:
    /// Subscribes to `Hub.HookupCamera` for the component's lifetime.
    void Awake() override;

private:
    /// The object carrying the canvas, set in content.
    eng::Ref<eng::SceneObject> _canvas;
    eng::Ref<eng::Camera> _renderCamera;
};

} // namespace sightrun
