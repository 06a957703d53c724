#pragma once
// The pool element contract: implemented by a component on the root object of every pooled
// template. The pools only store the three flags through it and call `Commission` when handing
// the element out; the element switches itself off in `Decommission` and then hands itself back
// with `PoolingExt::ReturnToPool`, and its `OnDestroy` calls `PoolingExt::RemoveFromPool`.

#include <cstdint>

namespace eng {
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class PoolElementSet;

class IGenericPoolElement {
public:
    /// The key of the pool that adopted the element; the element only stores it.
    virtual std::int32_t PoolRef() const = 0;
    virtual void SetPoolRef(std::int32_t poolRef) = 0;
    /// True when a handed-out element has finished on its own and the auto pooler may reclaim it.
    virtual bool IsAvailable() const = 0;
    /// True while handed out; written by the pools only.
    virtual bool IsCommissioned() const = 0;
    virtual void SetIsCommissioned(bool commissioned) = 0;
    /// True when the auto pooler owns the element; routes returns and removals.
    virtual bool UsesAutoPool() const = 0;
    virtual void SetUsesAutoPool(bool usesAutoPool) = 0;
    /// Called on each hand-out, after `IsCommissioned` became true: make the element live.
    virtual void Commission() = 0;
    /// Called by the owner or the auto pooler: switch off, then `PoolingExt::ReturnToPool(*this)`.
    virtual void Decommission() = 0;
    /// The element's own scene object (destroyed by a trim).
    virtual eng::SceneObject& ElementObject() = 0;
    /// The element's own transform (re-parented on return).
    virtual eng::Transform& ElementTransform() = 0;

protected:
    IGenericPoolElement() = default;
    IGenericPoolElement(const IGenericPoolElement&) = delete;
    IGenericPoolElement& operator=(const IGenericPoolElement&) = delete;
    /// Leaves the pool set still holding it, so a pool never keeps a freed element.
    virtual ~IGenericPoolElement();

private:
    friend class PoolElementSet;
    PoolElementSet* _poolSet = nullptr;
    std::int32_t _poolSlot = -1;
};

} // namespace sightrun
