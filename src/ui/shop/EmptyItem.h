#pragma once
// A placeholder filling a slot of a shop page that has no character. Taken from and given back to
// the object pools.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utility/pool/PooledComponent.h"

namespace eng {
class AutoRegister;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class EmptyItem : public PooledComponent {
public:
    /// Makes it a child of `parent` at its origin, unrotated, at scale 1.
    void AttachTo(eng::Transform& parent);

    static const eng::AutoRegister Registration;
};

} // namespace sightrun
