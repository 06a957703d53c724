#include "ui/shop/EmptyItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister EmptyItem::Registration([] {
    eng::Register<EmptyItem>("EmptyItem")
        .Field("_gameObject", &EmptyItem::_gameObject)
        .Field("_transform", &EmptyItem::_transform);
});

void EmptyItem::Awake()
{
    if (!_gameObject) {
        _gameObject = &Owner();
    }
    if (!_transform) {
        _transform = &GetTransform();
    }
}

void EmptyItem::OnDestroy()
{
    PoolingExt::RemoveFromPool(*this);
}

eng::SceneObject& EmptyItem::ElementObject()
{
    eng::SceneObject* object = _gameObject.Get();
    return object != nullptr ? *object : Owner();
}

eng::Transform& EmptyItem::ElementTransform()
{
    eng::Transform* transform = _transform.Get();
    return transform != nullptr ? *transform : GetTransform();
}

void EmptyItem::Commission()
{
    ElementObject().SetActive(true);
}

void EmptyItem::Decommission()
{
    ElementObject().SetActive(false);
    PoolingExt::ReturnToPool(*this);
}

void EmptyItem::AttachTo(eng::Transform& parent)
{
    eng::Transform& transform = ElementTransform();
    transform.SetParent(&parent, false);
    transform.SetLocalPosition(eng::Vec3(0.0f));
    transform.SetLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    transform.SetLocalScale(eng::Vec3(1.0f));
}

} // namespace sightrun
