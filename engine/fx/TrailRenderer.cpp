/*
 * Keeps a time-limited list of places an object has been and blends width and colour along it.
 * Enabling hooks `Record` to the late phase; each call ages the points, drops expired ones, then
 * may append one. Disabling empties the list.
 */
#include "engine/fx/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <algorithm>

namespace eng {

const AutoRegister TrailRenderer::Registration([] {
    Register<TrailRenderer>("TrailRenderer")
        .Field("lifetime", &TrailRenderer::Lifetime)
        .Field("startWidth", &TrailRenderer::StartWidth)
        .Field("endWidth", &TrailRenderer::EndWidth)
        .Field("startColor", &TrailRenderer::StartColor)
        .Field("endColor", &TrailRenderer::EndColor)
        .Field("minVertexDistance", &TrailRenderer::MinVertexDistance)
        .Field("emitting", &TrailRenderer::Emitting)
        .Field("useUnscaledTime", &TrailRenderer::UseUnscaledTime);
});

void TrailRenderer::OnEnable()
{
    GetWorld().Phase(FramePhase::Late).SubscribeWhileEnabled(*this, [this] {
        Record(UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    });
}

void TrailRenderer::OnDisable()
{
    Clear();
}

float TrailRenderer::WidthAt(float t) const
{
    // Outside 0 to 1, t takes the nearer end's width; going from 1 to 0, t = 0.25 gives 0.75.
    return glm::mix(StartWidth, EndWidth, std::clamp(t, 0.0f, 1.0f));
}

Color TrailRenderer::ColorAt(float t) const
{
    return glm::mix(StartColor, EndColor, std::clamp(t, 0.0f, 1.0f));
}

void TrailRenderer::Record(float seconds)
{
    // Every point ages alike and the oldest come first, so the expired ones are a prefix.
    std::size_t expired = 0;
    for (TrailPoint& point : _points) {
        // Negative time counts as zero, so ages never fall.
        point.Age += std::max(seconds, 0.0f);
        if (point.Age >= Lifetime) {
            ++expired;
        }
    }
    _points.erase(_points.begin(), _points.begin() + static_cast<std::ptrdiff_t>(expired));

    if (!Emitting || Lifetime <= 0.0f) {
        return;
    }
    const Vec3 position = GetTransform().Position();
    // Measured from the last recorded point, not the last call, so slow movement adds up: at 0.04
    // per call with a spacing of 0.1, the third call records.
    if (!_hasAnchor || glm::distance(position, _anchor) >= MinVertexDistance) {
        _points.push_back({position, 0.0f});
        _anchor = position;
        _hasAnchor = true;
    }
}

} // namespace eng
