/*
 * Moves content under a finger, lets it glide on afterwards and springs or clamps it at its ends.
 * OnBeginDrag records the starting points, OnDrag repositions the content against them, and Update
 * does the free movement, samples the drag speed and fires ValueChanged through ReportMovement.
 * Measure gives the content and view rectangles in canvas units, and OutOfBounds turns them into
 * the correction used by both the drag and the free movement. y points up, so scrolling down a
 * list moves its content up.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStatics.h"

#include <algorithm>
#include <cmath>

namespace eng {

const AutoRegister ScrollRect::Registration([] {
    RegisterEnum<ScrollMovement>("ScrollMovement", {{"Unrestricted", ScrollMovement::Unrestricted},
                                                    {"Elastic", ScrollMovement::Elastic},
                                                    {"Clamped", ScrollMovement::Clamped}});
    Register<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::Content)
        .Field("viewport", &ScrollRect::Viewport)
        .Field("horizontal", &ScrollRect::Horizontal)
        .Field("vertical", &ScrollRect::Vertical)
        .Field("movement", &ScrollRect::Movement)
        .Field("elasticity", &ScrollRect::Elasticity, {0.0f, 10.0f})
        .Field("inertia", &ScrollRect::Inertia)
        .Field("decelerationRate", &ScrollRect::DecelerationRate, {0.0f, 1.0f});
});

namespace {

// Overshoots smaller than this (canvas units) count as inside: rect arithmetic in floats leaves
// crumbs that would otherwise keep the spring running.
constexpr float BoundsTolerance = 0.01f;
// Glides slower than this (units per second) stop.
constexpr float RestSpeed = 1.0f;

// How far the content follows a finger that pulls it `overStretch` past an end: less and less
// the further it goes, never more than the viewport's length.
float RubberDelta(float overStretch, float viewSize)
{
    if (viewSize <= 0.0f) {
        return overStretch;
    }
    // Pulling 100 past the end of a view 400 long gives about 48; pulling 400 gives about 142.
    return (1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretch < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring from `current` to `target` that takes about `smoothTime` seconds,
// carrying `velocity` between calls; it never overshoots the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime)
{
    // The floor keeps omega finite when the smoothing time is 0; the spring then arrives almost at
    // once.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step went past the target, on whichever side it lies: going from 0 to 10 and
    // reaching 10.2 returns 10 with the velocity cleared.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

} // namespace

RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* viewport = Viewport.Get()) {
        return viewport;
    }
    return Owner().GetComponent<RectTransform>();
}

Vec2 ScrollRect::UnitScale() const
{
    const RectTransform* content = Content.Get();
    const SceneObject* parent = content != nullptr ? content->Owner().Parent() : nullptr;
    if (parent == nullptr) {
        return Vec2(1.0f);
    }
    const Vec2 scale = RectTransform::FrameOf(*parent, Ui::ScreenSize()).Scale;
    // A zero scale would divide by zero in the callers, so it counts as 1.
    return Vec2(scale.x != 0.0f ? scale.x : 1.0f, scale.y != 0.0f ? scale.y : 1.0f);
}

ScrollRect::Bounds ScrollRect::Measure() const
{
    Bounds bounds;
    const RectTransform* content = Content.Get();
    const RectTransform* view = ViewRect();
    if (content == nullptr || view == nullptr) {
        return bounds;
    }
    // Both rectangles are divided by one unit, that of the content's parent, so differences
    // between them can be added straight to AnchoredPosition.
    const Vec2 unit = UnitScale();
    const UiRect contentRect = content->ScreenRect();
    const UiRect viewRect = view->ScreenRect();
    bounds.ContentMin = contentRect.Min / unit;
    bounds.ContentMax = contentRect.Max() / unit;
    bounds.ViewMin = viewRect.Min / unit;
    bounds.ViewMax = viewRect.Max() / unit;
    return bounds;
}

// Returns what must be added after delta to bring the content back to its ends. Along x, with a
// view from 0 to 400 and content from 0 to 1000, a delta of 30 gives -30, and -650 leaves the
// right edge at 350 and gives 50.
Vec2 ScrollRect::OutOfBounds(Vec2 delta) const
{
    Vec2 offset(0.0f);
    if (Movement == ScrollMovement::Unrestricted || !Content) {
        return offset;
    }
    const Bounds b = Measure();
    const Vec2 min = b.ContentMin + delta;
    const Vec2 max = b.ContentMax + delta;
    const Vec2 contentSize = max - min;
    const Vec2 viewSize = b.ViewMax - b.ViewMin;
    // Horizontal content starts at the left; a content shorter than the view sits at its start.
    if (Horizontal) {
        if (contentSize.x <= viewSize.x || min.x > b.ViewMin.x) {
            offset.x = b.ViewMin.x - min.x;
        } else if (max.x < b.ViewMax.x) {
            offset.x = b.ViewMax.x - max.x;
        }
    }
    // Vertical content starts at the top.
    if (Vertical) {
        if (contentSize.y <= viewSize.y || max.y < b.ViewMax.y) {
            offset.y = b.ViewMax.y - max.y;
        } else if (min.y > b.ViewMin.y) {
            offset.y = b.ViewMin.y - min.y;
        }
    }
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(offset[axis]) < BoundsTolerance) {
            offset[axis] = 0.0f;
        }
    }
    return offset;
}

Vec2 ScrollRect::ContentPosition() const
{
    const RectTransform* content = Content.Get();
    if (content == nullptr) {
        return Vec2(0.0f);
    }
    const Vec3& local = content->GetTransform().LocalPosition();
    // Includes the Transform's position, so a tween on it counts as scrolling and is reported too.
    return content->AnchoredPosition + Vec2(local.x, local.y);
}

void ScrollRect::MoveContent(Vec2 delta)
{
    RectTransform* content = Content.Get();
    if (content == nullptr) {
        return;
    }
    if (!Horizontal) {
        delta.x = 0.0f;
    }
    if (!Vertical) {
        delta.y = 0.0f;
    }
    if (!_reported) {
        // The first move is measured from where the content was before it.
        _reported = true;
        _reportedPosition = ContentPosition();
    }
    content->AnchoredPosition += delta;
}

// Without an earlier MoveContent the first call just notes where the content is, so start-up fires
// nothing. The position is stored before firing, so a handler that calls back in without moving
// the content returns early.
void ScrollRect::ReportMovement()
{
    const Vec2 position = ContentPosition();
    if (_reported && position == _reportedPosition) {
        return;
    }
    const bool first = !_reported;
    _reported = true;
    _reportedPosition = position;
    if (!first) {
        ValueChanged.Fire(NormalizedPosition());
    }
}

Vec2 ScrollRect::ContentSize() const
{
    const Bounds b = Measure();
    return b.ContentMax - b.ContentMin;
}

Vec2 ScrollRect::ViewportSize() const
{
    const Bounds b = Measure();
    return b.ViewMax - b.ViewMin;
}

Vec2 ScrollRect::ScrollOffset() const
{
    const Bounds b = Measure();
    return Vec2(b.ViewMin.x - b.ContentMin.x, b.ContentMax.y - b.ViewMax.y);
}

void ScrollRect::SetScrollOffset(Vec2 offset)
{
    const Vec2 current = ScrollOffset();
    // The axes take opposite signs: raising the offset from 0 to 50 moves the content 50 left in x
    // but 50 up in y.
    MoveContent(Vec2(current.x - offset.x, offset.y - current.y));
    _previousPosition = ContentPosition(); // a jump is not a movement of the finger
    ReportMovement();
}

Vec2 ScrollRect::NormalizedPosition() const
{
    const Bounds b = Measure();
    const Vec2 range = (b.ContentMax - b.ContentMin) - (b.ViewMax - b.ViewMin);
    const Vec2 offset(b.ViewMin.x - b.ContentMin.x, b.ContentMax.y - b.ViewMax.y);
    // Content 1000 long in a view of 400 at offset 150 gives 0.25; y runs from 0 at the top to 1
    // at the bottom. Content that fits gives 0, and overshoot can leave the 0 to 1 range.
    return Vec2(range.x > 0.0f ? offset.x / range.x : 0.0f, range.y > 0.0f ? offset.y / range.y : 0.0f);
}

void ScrollRect::SetNormalizedPosition(Vec2 position)
{
    const Vec2 range = glm::max(ContentSize() - ViewportSize(), Vec2(0.0f));
    SetScrollOffset(position * range);
}

void ScrollRect::OnBeginDrag(const PointerEventData& data)
{
    const RectTransform* content = Content.Get();
    if (content == nullptr) {
        return;
    }
    _dragging = true;
    _velocity = Vec2(0.0f);
    _pointerStart = data.Position / UnitScale();
    _contentStart = content->AnchoredPosition;
    _previousPosition = ContentPosition();
    DragBegan.Fire();
}

void ScrollRect::OnDrag(const PointerEventData& data)
{
    const RectTransform* content = Content.Get();
    if (!_dragging || content == nullptr) {
        return;
    }
    const Vec2 pointer = data.Position / UnitScale();
    // Worked out from the start of the drag and not from frame movements, so content held at an
    // end lines up with the finger again once it comes back.
    Vec2 delta = _contentStart + (pointer - _pointerStart) - content->AnchoredPosition;
    if (!Horizontal) {
        delta.x = 0.0f;
    }
    if (!Vertical) {
        delta.y = 0.0f;
    }
    const Vec2 offset = OutOfBounds(delta);
    delta += offset;
    if (Movement == ScrollMovement::Elastic) {
        const Vec2 viewSize = ViewportSize();
        for (int axis = 0; axis < 2; ++axis) {
            // delta already stops at the end here, and this lets the overshoot back in, shortened.
            // Pulled 100 past the left end of a 400 view, offset is -100 and the content rests
            // about 48 beyond the end.
            if (offset[axis] != 0.0f) {
                delta[axis] -= RubberDelta(offset[axis], viewSize[axis]);
            }
        }
    }
    MoveContent(delta);
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/)
{
    if (!_dragging) {
        return;
    }
    _dragging = false;
    DragEnded.Fire();
}

void ScrollRect::Update()
{
    if (!Content) {
        return;
    }
    const float deltaTime = Time::UnscaledDeltaTime();
    if (!_dragging && deltaTime > 0.0f) {
        const Vec2 offset = OutOfBounds(Vec2(0.0f));
        Vec2 delta(0.0f);
        for (int axis = 0; axis < 2; ++axis) {
            if (axis == 0 ? !Horizontal : !Vertical) {
                continue;
            }
            float& speed = _velocity[axis];
            if (Movement == ScrollMovement::Elastic && offset[axis] != 0.0f) {
                // Measured from the present position, so the spring runs from 0 to the remaining
                // correction and its result is this frame's step.
                delta[axis] = SmoothDamp(0.0f, offset[axis], speed, Elasticity, deltaTime);
                if (std::abs(offset[axis] - delta[axis]) < BoundsTolerance) {
                    delta[axis] = offset[axis]; // arrived: rest exactly at the end
                    speed = 0.0f;
                }
            } else if (Inertia) {
                // DecelerationRate is the share of speed left after a second, whatever the frame
                // rate: at 0.1, a speed of 1000 falls to 100.
                speed *= std::pow(DecelerationRate, deltaTime);
                if (std::abs(speed) < RestSpeed) {
                    speed = 0.0f;
                }
                delta[axis] = speed * deltaTime;
            } else {
                speed = 0.0f;
            }
        }
        if (Movement == ScrollMovement::Clamped) {
            // Shortens a step that would cross an end so it stops exactly there.
            delta += OutOfBounds(delta);
        }
        if (delta != Vec2(0.0f)) {
            MoveContent(delta);
        }
    }
    const Vec2 position = ContentPosition();
    if (_dragging && Inertia && deltaTime > 0.0f) {
        const Vec2 frameVelocity = (position - _previousPosition) / deltaTime;
        // Blends in the new speed by deltaTime * 10: half of it at 0.05 seconds, all of it from
        // 0.1 up. This evens out jerky finger movement before the glide.
        _velocity = glm::mix(_velocity, frameVelocity, std::min(1.0f, deltaTime * 10.0f));
    }
    _previousPosition = position;
    ReportMovement();
}

void ScrollRect::OnDisable()
{
    StopMovement();
    if (_dragging) {
        // The event system sends no end to a disabled view; listeners still learn the drag is over.
        _dragging = false;
        // The flag is cleared first, so a late OnEndDrag returns without firing DragEnded again.
        DragEnded.Fire();
    }
}

} // namespace eng
