#pragma once
// A placeholder filling a slot of a shop page that has no character. Taken from and given back to
// the object pools.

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

class EmptyItem : public eng::Component, public IGenericPoolElement {
public:
    /// Makes it a child of `parent` at its origin, unrotated, at scale 1.
    void AttachTo(eng::Transform& parent);

    // IGenericPoolElement
    std::int32_t PoolRef() const override { return _poolRef; }
    void SetPoolRef(std::int32_t poolRef) override { _poolRef = poolRef; }
    /// Always false: a placeholder goes back only through `Decommission`.
    bool IsAvailable() const override { return false; }
    bool IsCommissioned() const override { return _isCommissioned; }
    void SetIsCommissioned(bool commissioned) override { _isCommissioned = commissioned; }
    bool UsesAutoPool() const override { return _usesAutoPool; }
    void SetUsesAutoPool(bool usesAutoPool) override { _usesAutoPool = usesAutoPool; }
    void Commission() override;
    /// Switches off and goes back to its pool.
    void Decommission() override;
    eng::SceneObject& ElementObject() override;
    eng::Transform& ElementTransform() override;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    eng::Ref<eng::SceneObject> _gameObject;
    eng::Ref<eng::Transform> _transform;
    std::int32_t _poolRef = 0;
    bool _isCommissioned = false;
    bool _usesAutoPool = false;
};

} // namespace sightrun
