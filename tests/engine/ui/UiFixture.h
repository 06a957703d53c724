#pragma once
// A world with the interface statics cleared too, and builders for canvases and elements.

#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStatics.h"

#include <string>

namespace eng::test {

class UiFixture : public WorldFixture {
protected:
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        Ui::ResetStatics();
    }

    Canvas& MakeCanvas(std::string name, int sortOrder = 0)
    {
        auto& canvas = CreateObject(std::move(name)).AddComponent<Canvas>();
        canvas.SortOrder = sortOrder;
        return canvas;
    }

    /// A child of `parent` anchored at one point, pivot in the middle unless given.
    RectTransform& MakeElement(SceneObject& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                               Vec2 pivot = Vec2(0.5f))
    {
        auto& rect = parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
        rect.AnchorMin = rect.AnchorMax = anchor;
        rect.Pivot = pivot;
        rect.AnchoredPosition = position;
        rect.SizeDelta = size;
        return rect;
    }
};

} // namespace eng::test
