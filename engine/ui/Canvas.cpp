/*
 * Turns a screen size into a canvas scale and a frame in reference units, and gathers the root
 * canvases that raycasting walks. Frame divides the screen by ScaleFactor, so both must see the
 * same screen size. CollectRootCanvases filters with IsRootCanvas and then orders what is left by
 * SortOrder.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace eng {

const AutoRegister Canvas::Registration([] {
    RegisterEnum<ScreenMatchMode>("ScreenMatchMode", {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                                      {"Expand", ScreenMatchMode::Expand}});
    Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::ReferenceResolution)
        .Field("screenMatchMode", &Canvas::MatchMode)
        .Field("match", &Canvas::Match)
        .Field("sortOrder", &Canvas::SortOrder);
});

float Canvas::ScaleFactor(IVec2 screen) const
{
    // Sizes of zero or less would break the logarithms and ratios below; 1 also keeps the division
    // in Frame valid.
    if (screen.x <= 0 || screen.y <= 0 || ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    if (MatchMode == ScreenMatchMode::Expand) {
        // A 1920 x 1080 screen with the default reference gives min(1.78, 0.5625) = 0.5625.
        return std::min(static_cast<float>(screen.x) / ReferenceResolution.x,
                        static_cast<float>(screen.y) / ReferenceResolution.y);
    }
    // Blending in log space keeps a half match symmetric: twice as wide and half as tall scales by 1.
    const float logWidth = std::log2(static_cast<float>(screen.x) / ReferenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.y) / ReferenceResolution.y);
    // A 2160 x 1920 screen with the default reference has logs 1 and 0; a match of 0.5 gives
    // 2^0.5, about 1.41.
    return std::exp2(glm::mix(logWidth, logHeight, glm::clamp(Match, 0.0f, 1.0f)));
}

UiFrame Canvas::Frame(IVec2 screen) const
{
    const float scale = ScaleFactor(screen);
    // At scale 2, a 2160 x 3840 screen becomes a frame of 1080 x 1920 units.
    return UiFrame{Vec2(0.0f), Vec2(scale), Vec2(screen) / scale};
}

bool Canvas::IsRootCanvas() const
{
    // The walk starts at the parent, so the canvas's own rect transform does not count against it.
    for (const SceneObject* parent = Owner().Parent(); parent != nullptr; parent = parent->Parent()) {
        if (parent->GetComponent<Canvas>() != nullptr || parent->GetComponent<RectTransform>() != nullptr) {
            return false;
        }
    }
    return true;
}

void Canvas::CollectRootCanvases(World& world, std::vector<Canvas*>& out)
{
    // Entries the caller already had in the list are neither filtered nor sorted.
    const std::size_t first = out.size();
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        const Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            scene.Root(r).GetComponentsInChildren(out);
        }
    }
    const auto begin = out.begin() + static_cast<std::ptrdiff_t>(first);
    out.erase(
        std::remove_if(begin, out.end(),
                       [](const Canvas* canvas) { return !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas(); }),
        out.end());
    // Insertion sort: stable, and a handful of canvases needs no scratch buffer.
    for (std::size_t i = first + 1; i < out.size(); ++i) {
        Canvas* canvas = out[i];
        std::size_t j = i;
        // The strict comparison stops at an equal order, which keeps ties in the order they were
        // collected.
        while (j > first && out[j - 1]->SortOrder > canvas->SortOrder) {
            out[j] = out[j - 1];
            --j;
        }
        out[j] = canvas;
    }
}

} // namespace eng
