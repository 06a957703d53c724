#pragma once
// A steady spin of a transform about its own axes, driven by the game's dispatcher while enabled.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace eng {
class AutoRegister;
class Transform;
} // namespace eng

namespace sightrun {

class Rotator : public eng::Component, public IUpdatable {
public:
    /// Turns `_transform` by `_rotationSpeed` times `deltaTime` degrees about its own axes.
    void OnSystemUpdate(float deltaTime) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static const eng::AutoRegister Registration;

    eng::Ref<eng::Transform> _transform;
    /// Degrees per second about the transform's own axes.
    eng::Vec3 _rotationSpeed{0.0f};
};

} // namespace sightrun
