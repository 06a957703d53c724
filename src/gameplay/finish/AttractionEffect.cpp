/*
 * Plays a landmark's appearance in two stages: a tween sequence steps through the four scales, and
 * its completion callback starts a routine that scrolls the texture. Both handles are kept so that
 * disabling the component stops whichever stage is running. The scroll needs a mesh renderer on
 * the same object; the pulse works without one.
 */
#include "gameplay/finish/AttractionEffect.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <memory>

namespace sightrun {

const eng::AutoRegister AttractionEffect::Registration([] {
    eng::Register<AttractionEffect>("AttractionEffect")
        .Base<AttractionGeneric>()
        .Field("speed", &AttractionEffect::Speed)
        .Field("offset", &AttractionEffect::Offset)
        .Field("scale1", &AttractionEffect::Scale1)
        .Field("scale2", &AttractionEffect::Scale2)
        .Field("scale3", &AttractionEffect::Scale3)
        .Field("scale4", &AttractionEffect::Scale4)
        .Field("duration1", &AttractionEffect::Duration1)
        .Field("duration2", &AttractionEffect::Duration2)
        .Field("duration3", &AttractionEffect::Duration3)
        .Field("duration4", &AttractionEffect::Duration4);
});

void AttractionEffect::Awake()
{
    _meshRenderer = GetComponent<eng::MeshRenderer>();
}

void AttractionEffect::Start()
{
    // Puts the landmark at the first step's scale, so the first launch holds still for `Duration1`
    // before the visible pulse; a later launch eases back from `Scale4` instead.
    GetTransform().SetLocalScale(eng::Vec3(Scale1));
}

void AttractionEffect::OnDisable()
{
    _sequence.Kill(false);
    _scrollCor.Stop();
}

void AttractionEffect::LaunchEffect()
{
    eng::Transform& transform = GetTransform();
    // Two sequences would write the same scale, so the old one ends first. A scroll still running
    // is left alone until the new pulse completes.
    _sequence.Kill(false);
    _sequence = eng::Tween::Sequence();
    _sequence.Append(eng::Tween::Scale(transform, Scale1, Duration1))
        .Append(eng::Tween::Scale(transform, Scale2, Duration2))
        .Append(eng::Tween::Scale(transform, Scale3, Duration3))
        .Append(eng::Tween::Scale(transform, Scale4, Duration4))
        .OnComplete([this] {
            // A scroll left from an earlier launch would add its own steps to the same offset and
            // double the speed.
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
        // With the defaults, going from 0 to 0.07 at 0.1 per second takes about 0.7 seconds. The
        // offset is not reset, so a launch after a finished scroll ends here at once and only the
        // pulse shows.
        if (current.y >= Offset.y) {
            // The last step lands exactly on the target instead of overshooting it.
            material->SetMainTextureOffset({current.x, Offset.y});
            co_return;
        }
        // Clamped here as well, so no frame ever shows the texture past its target.
        const float next = std::min(current.y + Speed * eng::Time::DeltaTime(), Offset.y);
        material->SetMainTextureOffset({current.x, next});
        co_await eng::NextFrame{};
    }
}

} // namespace sightrun
