#pragma once
// A scroll view on a canvas: a 1000 x 400 viewport in the middle of the screen (an image, so
// touches hit it) with a 3000 x 400 content starting at its left (or, for a vertical view, a
// 1000 x 3000 content starting at its top). Screens smaller than the canvas's 1080 x 1920 scale
// it down, so finger pixels and canvas units differ.

#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

namespace eng::test {

class ScrollFixture : public UiFixture {
protected:
    static constexpr Vec2 ViewSize{1000.0f, 400.0f};

    void SetUp() override
    {
        UiFixture::SetUp();
        CreateObject("EventSystem").AddComponent<EventSystem>();
    }

    /// A fresh world, for the next case of a table.
    void Restart()
    {
        TearDown();
        SetUp();
    }

    /// Builds the view on a screen of `screen` pixels; `active` false leaves the viewport
    /// switched off, so fields can be set before its components wake.
    ScrollRect& MakeScrollView(IVec2 screen, bool horizontal = true, bool active = true)
    {
        Platform.SetScreenSize(screen);
        Ui::SetScreenSize(screen);
        Canvas& canvas = MakeCanvas("Canvas");
        ViewportRect = &MakeElement(canvas.Owner(), "Viewport", Vec2(0.5f), Vec2(0.0f), ViewSize);
        SceneObject& viewport = ViewportRect->Owner();
        viewport.SetActive(active);
        viewport.AddComponent<Image>();
        const Vec2 anchor = horizontal ? Vec2(0.0f, 0.5f) : Vec2(0.5f, 1.0f);
        ContentRect = &MakeElement(viewport, "Content", anchor, Vec2(0.0f),
                                   horizontal ? Vec2(3000.0f, 400.0f) : Vec2(1000.0f, 3000.0f), anchor);
        auto& view = viewport.AddComponent<ScrollRect>();
        view.Content = ContentRect;
        view.Horizontal = horizontal;
        view.Vertical = !horizontal;
        return view;
    }

    /// The viewport's centre in screen pixels.
    Vec2 ViewCentre() const { return ViewportRect->ScreenRect().Center(); }

    /// Presses at `from`, moves by `step` pixels per frame for `frames` frames (the first move
    /// passes the drag threshold), and lifts unless `lift` is false.
    void Swipe(Vec2 from, Vec2 step, int frames, bool lift = true)
    {
        Platform.PressTouch(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Platform.MoveTouch(from + step * static_cast<float>(i));
            Step();
        }
        if (lift) {
            Platform.ReleaseTouch();
            Step();
        }
    }

    RectTransform* ViewportRect = nullptr;
    RectTransform* ContentRect = nullptr;
};

} // namespace eng::test
