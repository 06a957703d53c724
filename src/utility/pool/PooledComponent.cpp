/*
 * Switches a pooled element on and off and ties it to the pools. `Awake` settles which object and
 * transform stand for the element, `Commission` and `Decommission` toggle that object, and returns
 * and removals go through `PoolingExt`, which picks the pooler by the element's auto-pool flag.
 */
#include "utility/pool/PooledComponent.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister PooledComponent::Registration([] {
    eng::Register<PooledComponent>("PooledComponent")
        .Field("_gameObject", &PooledComponent::_gameObject)
        .Field("_transform", &PooledComponent::_transform);
});

void PooledComponent::Awake()
{
    if (!_gameObject) {
        _gameObject = &Owner();
    }
    if (!_transform) {
        _transform = &GetTransform();
    }
}

void PooledComponent::OnDestroy()
{
    PoolingExt::RemoveFromPool(*this);
}

void PooledComponent::Commission()
{
    ElementObject().SetActive(true);
}

void PooledComponent::Decommission()
{
    // Switched off before the return, so the pool gets back an element that is already inactive.
    ElementObject().SetActive(false);
    PoolingExt::ReturnToPool(*this);
}

eng::SceneObject& PooledComponent::ElementObject()
{
    // Can still be null before `Awake`, or again once the named object is freed; the owner then
    // stands in.
    eng::SceneObject* object = _gameObject.Get();
    return object != nullptr ? *object : Owner();
}

eng::Transform& PooledComponent::ElementTransform()
{
    eng::Transform* transform = _transform.Get();
    return transform != nullptr ? *transform : GetTransform();
}

void PooledComponent::AttachElementTo(eng::Transform& parent)
{
    eng::Transform& transform = ElementTransform();
    transform.SetParent(&parent, false);
    // Written outright, so no offset, turn or scale from an earlier use carries over to the new
    // parent.
    transform.SetLocalPosition(eng::Vec3(0.0f));
    transform.SetLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(eng::Vec3(1.0f));
}

} // namespace sightrun
