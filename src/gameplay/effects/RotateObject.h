#pragma once
// A spin of another object by a fixed number of degrees every rendered frame, from the engine's
// own frame update: the speed follows the frame rate.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class AutoRegister;
class SceneObject;
} // namespace eng

namespace sightrun {

class RotateObject : public eng::Component {
public:
    /// The object to spin; nothing happens while it is unset or gone.
    eng::Ref<eng::SceneObject> RotateObj;
    /// Degrees per frame about the object's own axes.
    eng::Vec3 MySpeed{0.0f};

protected:
    void Update() override;

private:
    static const eng::AutoRegister Registration;
};

} // namespace sightrun
