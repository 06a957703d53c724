#pragma once
// Announces the interface camera: stores it in `Camera` and fires `Hub.HookupCamera` with it, so
// that canvases created before it render through it.

#include "engine/camera/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class UICamera : public eng::Component {
public:
    /// The interface camera, set when a `UICamera` is created; reads null once gone.
    static inline eng::Ref<eng::Camera> Camera;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    eng::Ref<eng::Camera> _camera;
};

} // namespace sightrun
