#include "ui/paging/PageDot.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "utility/pool/PoolingExt.h"

namespace sightrun {

const eng::AutoRegister PageDot::Registration([] {
    eng::Register<PageDot>("PageDot")
        .Field("_image", &PageDot::_image)
        .Field("_gameObject", &PageDot::_gameObject)
        .Field("_transform", &PageDot::_transform);
});

void PageDot::Awake()
{
    if (!_gameObject) {
        _gameObject = &Owner();
    }
    if (!_transform) {
        _transform = &GetTransform();
    }
}

void PageDot::SetDotAlpha(float alpha)
{
    if (eng::Image* image = _image.Get()) {
        eng::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
    }
}

void PageDot::Commission()
{
    ElementObject().SetActive(true);
}

void PageDot::Decommission()
{
    ElementObject().SetActive(false);
    PoolingExt::ReturnToPool(*this);
}

void PageDot::OnDestroy()
{
    PoolingExt::RemoveFromPool(*this);
}

eng::SceneObject& PageDot::ElementObject()
{
    eng::SceneObject* object = _gameObject.Get();
    return object != nullptr ? *object : Owner();
}

eng::Transform& PageDot::ElementTransform()
{
    eng::Transform* transform = _transform.Get();
    return transform != nullptr ? *transform : GetTransform();
}

} // namespace sightrun
