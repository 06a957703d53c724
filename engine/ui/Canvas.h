#pragma once
// Root of an interface tree. Its children are laid out in reference pixels (`ReferenceResolution`,
// 1080 x 1920 by default) and scaled to the screen. `MatchWidthOrHeight` scales by the width's ratio
// when `Match` is 0, by the height's when it is 1, and by a blend of the two (in log space) between;
// `Expand` scales by the smaller ratio, so the whole reference rectangle fits on any screen shape
// and the canvas grows past it along the longer side (a layout anchored to the edges then reads the
// same in portrait, landscape and square windows). Canvases are drawn back
// to front by `SortOrder`, ties in scene and hierarchy order; a canvas under another canvas's
// element is drawn as part of that canvas.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

#include <vector>

namespace eng {

class World;

/// How a canvas turns the screen's size into its scale (see the file's comment).
enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
public:
    Vec2 ReferenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode MatchMode = ScreenMatchMode::MatchWidthOrHeight;
    /// With `MatchWidthOrHeight`: 0 matches the width, 1 the height.
    float Match = 0.0f;
    int SortOrder = 0;

    /// Screen pixels per reference pixel on a screen of `screen` pixels.
    float ScaleFactor(IVec2 screen) const;
    /// The whole screen in reference units: the frame the canvas's children are placed in.
    UiFrame Frame(IVec2 screen) const;
    /// True when no parent object carries a canvas or a rect transform.
    bool IsRootCanvas() const;

    /// Appends the live root canvases of every loaded scene to `out`, back to front.
    static void CollectRootCanvases(World& world, std::vector<Canvas*>& out);

    static const AutoRegister Registration;
};

} // namespace eng
