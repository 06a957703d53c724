#include "gameplay/finish/AttractionEffect.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>

namespace sightrun {

const eng::AutoRegister AttractionEffect::Registration([] {
    eng::Register<AttractionEffect>("AttractionEffect")
        .Base<AttractionGeneric>()
        .Field("speed", &AttractionEffect::speed)
        .Field("offset", &AttractionEffect::offset)
        .Field("scale1", &AttractionEffect::scale1)
        .Field("scale2", &AttractionEffect::scale2)
        .Field("scale3", &AttractionEffect::scale3)
        .Field("scale4", &AttractionEffect::scale4)
        .Field("duration1", &AttractionEffect::duration1)
        .Field("duration2", &AttractionEffect::duration2)
        .Field("duration3", &AttractionEffect::duration3)
        .Field("duration4", &AttractionEffect::duration4);
});

void AttractionEffect::Awake()
{
    _meshRenderer = GetComponent<eng::MeshRenderer>();
}

void AttractionEffect::Start()
{
    GetTransform().SetLocalScale(eng::Vec3(scale1));
}

void AttractionEffect::OnDisable()
{
    _sequence.Kill(false);
    _scrollCor.Stop();
}

void AttractionEffect::LaunchEffect()
{
    eng::Transform& transform = GetTransform();
    _sequence.Kill(false);
    _sequence = eng::Tween::Sequence();
    _sequence.Append(eng::Tween::Scale(transform, scale1, duration1))
        .Append(eng::Tween::Scale(transform, scale2, duration2))
        .Append(eng::Tween::Scale(transform, scale3, duration3))
        .Append(eng::Tween::Scale(transform, scale4, duration4))
        .OnComplete([this] {
            _scrollCor.Stop();
            _scrollCor = eng::StartRoutine(*this, ScrollCor());
        });
}

eng::Routine AttractionEffect::ScrollCor()
{
    eng::MeshRenderer* renderer = _meshRenderer.Get();
    // The renderer's own copy: other landmarks sharing the material keep their offset.
    const std::shared_ptr<eng::Material> material = renderer != nullptr ? renderer->InstanceMaterial() : nullptr;
    if (!material) {
        co_return;
    }
    while (true) {
        const eng::Vec2 current = material->MainTextureOffset();
        if (current.y >= offset.y) {
            // The last step lands exactly on the target instead of overshooting it.
            material->SetMainTextureOffset({current.x, offset.y});
            co_return;
        }
        // Clamped here as well, so no frame ever shows the texture past its target.
        const float next = std::min(current.y + speed * eng::Time::DeltaTime(), offset.y);
        material->SetMainTextureOffset({current.x, next});
        co_await eng::NextFrame{};
    }
}

} // namespace sightrun
