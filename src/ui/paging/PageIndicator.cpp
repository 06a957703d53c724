/*
 * Keeps a row of pooled dots and lights one of them. `SetPageCount` fills `_dots`, and
 * `UpdatePageDots` then works on that list, so it has to be called again after each refill to set
 * the alphas.
 */
#include "ui/paging/PageIndicator.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "utility/SceneExt.h"
#include "utility/pool/PoolingExt.h"

#include <algorithm>
#include <cmath>

namespace sightrun {

const eng::AutoRegister PageIndicator::Registration([] {
    eng::Register<PageIndicator>("PageIndicator")
        .Field("_pageDotPrefab", &PageIndicator::_pageDotPrefab)
        .Field("_transform", &PageIndicator::_transform);
});

void PageIndicator::SetPageCount(int count)
{
    DiscardDots();
    eng::Transform& parent = _transform ? *_transform : GetTransform();
    for (int i = 0; i < count; ++i) {
        PageDot* dot = PoolingExt::Pool<PageDot>(_pageDotPrefab, &parent, false);
        if (dot == nullptr) {
            eng::Log::Warning("{}no page dot could be taken from the pools; {} of {} shown",
                              SceneExt::ComponentName(*this), i, count);
            return;
        }
        // A pooled dot may still carry the placement of its last use, so it is reset under the new
        // parent.
        eng::Transform& transform = dot->ElementTransform();
        transform.SetLocalPosition(eng::Vec3(0.0f));
        transform.SetLocalRotation(eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
        transform.SetLocalScale(eng::Vec3(1.0f));
        _dots.emplace_back(dot);
    }
}

void PageIndicator::DiscardDots()
{
    for (const eng::Ref<PageDot>& dot : _dots) {
        // A dot may have been destroyed in the meantime; its reference then reads null and is
        // skipped.
        if (PageDot* live = dot.Get()) {
            live->Decommission();
        }
    }
    _dots.clear();
}

void PageIndicator::UpdatePageDots(int dotIndex)
{
    for (const eng::Ref<PageDot>& dot : _dots) {
        if (PageDot* live = dot.Get()) {
            live->SetDotAlpha(DimAlpha);
        }
    }
    if (_dots.empty()) {
        return;
    }
    const int count = static_cast<int>(_dots.size());
    // For an index within range the rounding up gives the index back: with 5 dots and index 2, t
    // is 0.4, 4 * 0.4 is 1.6, and the ceiling is 2. Index 5 clamps t to 1 and lights dot 4; a
    // negative index lights dot 0.
    const float t = std::clamp(static_cast<float>(dotIndex) / static_cast<float>(count), 0.0f, 1.0f);
    const int lit = std::clamp(static_cast<int>(std::ceil(static_cast<float>(count - 1) * t)), 0, count - 1);
    if (PageDot* dot = _dots[static_cast<std::size_t>(lit)].Get()) {
        dot->SetDotAlpha(1.0f);
    }
}

} // namespace sightrun
