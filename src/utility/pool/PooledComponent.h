#pragma once
// Base of the pooled components whose pool state is only stored: the three flags the pools write,
// the element object and transform (the ones content names, else the component's own), leaving
// the pool on destruction. `IsAvailable` is false, so such an element comes back to its pool only
// through `Decommission`, which by default switches it off and returns it.
//
// A derived `Awake` or `OnDestroy` must call this class's first.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "utility/pool/IGenericPoolElement.h"

#include <cstdint>

namespace eng {
class AutoRegister;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class PooledComponent : public eng::Component, public IGenericPoolElement {
public:
    std::int32_t PoolRef() const final { return _poolRef; }
    void SetPoolRef(std::int32_t poolRef) final { _poolRef = poolRef; }
    /// Always false: the element never finishes on its own.
    bool IsAvailable() const override { return false; }
    bool IsCommissioned() const final { return _isCommissioned; }
    void SetIsCommissioned(bool commissioned) final { _isCommissioned = commissioned; }
    bool UsesAutoPool() const final { return _usesAutoPool; }
    void SetUsesAutoPool(bool usesAutoPool) final { _usesAutoPool = usesAutoPool; }
    /// Switches the element's object on.
    void Commission() override;
    /// Switches the element's object off and gives it back to its pool.
    void Decommission() override;
    eng::SceneObject& ElementObject() final;
    eng::Transform& ElementTransform() final;

    /// Registers the content fields "_gameObject" and "_transform" (derived types list it as base).
    static const eng::AutoRegister Registration;

protected:
    /// Takes the component's own object and transform where content names none.
    void Awake() override;
    void OnDestroy() override;

    /// Makes the element a child of `parent` at its origin, unrotated and at scale 1.
    void AttachElementTo(eng::Transform& parent);

private:
    eng::Ref<eng::SceneObject> _gameObject;
    eng::Ref<eng::Transform> _transform;
    std::int32_t _poolRef = 0;
    bool _isCommissioned = false;
    bool _usesAutoPool = false;
};

} // namespace sightrun
