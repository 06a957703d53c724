#include "ui/paging/ScrollerSnapping.h"

#include "core/UpdateManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiStatics.h"
#include "ui/GameUI.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace sightrun {

const eng::AutoRegister ScrollerSnapping::Registration([] {
    eng::Register<ScrollerSnapping>("ScrollerSnapping")
        .Field("_scrollDuration", &ScrollerSnapping::_scrollDuration, {0.0f, 10.0f})
        .Field("_velocitySnapThreshold", &ScrollerSnapping::_velocitySnapThreshold, {0.0f, 100000.0f})
        .Field("_scroller", &ScrollerSnapping::_scroller)
        .Field("_scrollRect", &ScrollerSnapping::_scrollRect);
});

namespace {

// Offsets below this many canvas units count as centred: screen rectangles carry float crumbs
// far below anything a player could see.
constexpr float CentredTolerance = 0.01f;

} // namespace

void ScrollerSnapping::OnEnable()
{
    _canvasTrm = GameUI::CanvasTrm;
    StartLateUpdate(*this);
    if (eng::ScrollRect* scrollRect = _scrollRect.Get()) {
        scrollRect->DragBegan.SubscribeWhileEnabled(*this, [this] { OnBeginDrag(); });
        scrollRect->DragEnded.SubscribeWhileEnabled(*this, [this] { OnEndDrag(); });
    }
}

void ScrollerSnapping::OnDisable()
{
    StopLateUpdate(*this);
}

void ScrollerSnapping::OnSystemLateUpdate(float /*deltaTime*/)
{
    DoSnapping();
}

void ScrollerSnapping::OnBeginDrag()
{
    if (_moveTw) {
        _moveTw->Kill();
    }
    _moveTw.reset();
    _dragging = true;
}

void ScrollerSnapping::OnEndDrag()
{
    _dragging = false;
}

void ScrollerSnapping::DoSnapping()
{
    const eng::ScrollList* scroller = _scroller.Get();
    if (_dragging || scroller == nullptr) {
        return;
    }
    const eng::IVec2 screen = eng::Ui::ScreenSize();
    const float width = static_cast<float>(std::max(1, screen.x));
    // Distances from the screen's middle with the centre clamped to the screen, then unclamped:
    // pages wider than the screen can have several centres beyond its edges, all equally far once
    // clamped, and of those the one really nearer is the page the player has dragged to.
    std::pair nearest{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (const eng::Ref<eng::ScrollCellView>& view : scroller->ActiveCellViews()) {
        eng::ScrollCellView* cell = view.Get();
        const eng::RectTransform* rect = cell != nullptr ? cell->Owner().GetComponent<eng::RectTransform>() : nullptr;
        if (rect == nullptr) {
            continue;
        }
        const float x = rect->ScreenRect(screen).Center().x;
        const std::pair distance{std::abs(0.5f - std::clamp(x, 0.0f, width) / width), std::abs(0.5f - x / width)};
        if (distance < nearest) { // the earlier cell keeps a tie
            nearest = distance;
            _nearestCell = cell;
        }
    }
    eng::ScrollCellView* cell = _nearestCell.Get();
    const eng::ScrollRect* scrollRect = _scrollRect.Get();
    if (cell == nullptr || scrollRect == nullptr) {
        return;
    }
    if (std::abs(scrollRect->Velocity().x) < _velocitySnapThreshold) {
        SnapToCell(*cell, false);
    }
}

void ScrollerSnapping::SnapToCell(eng::ScrollCellView& cell, bool forceTransform)
{
    const eng::ScrollList* scroller = _scroller.Get();
    eng::RectTransform* container = scroller != nullptr ? scroller->Container() : nullptr;
    const eng::RectTransform* cellRect = cell.Owner().GetComponent<eng::RectTransform>();
    if (container == nullptr || cellRect == nullptr) {
        return;
    }
    // The offset is measured in screen pixels and turned into the units the container moves in:
    // those of its parent.
    const eng::IVec2 screen = eng::Ui::ScreenSize();
    eng::Vec2 unused;
    const eng::Transform* canvas = _canvasTrm.Get();
    const float canvasX = canvas != nullptr ? eng::RectTransform::RectOf(canvas->Owner(), screen, unused).Center().x
                                            : static_cast<float>(screen.x) * 0.5f;
    const eng::SceneObject* parent = container->Owner().Parent();
    const float unit = parent != nullptr ? eng::RectTransform::FrameOf(*parent, screen).Scale.x : 1.0f;
    const float offset = (cellRect->ScreenRect(screen).Center().x - canvasX) / (unit != 0.0f ? unit : 1.0f);
    if (std::abs(offset) < CentredTolerance || (_moveTw && !forceTransform)) {
        return;
    }
    if (eng::ScrollRect* scrollRect = _scrollRect.Get()) {
        scrollRect->StopMovement();
    }
    eng::Transform& transform = container->GetTransform();
    const float target = transform.LocalPosition().x - offset;
    if (forceTransform) {
        if (_moveTw) {
            _moveTw->Kill();
        }
        eng::Vec3 position = transform.LocalPosition();
        position.x = target;
        transform.SetLocalPosition(position);
        return;
    }
    _moveTw = eng::Tween::LocalMoveX(transform, target, _scrollDuration).SetEase(eng::Ease::Linear).SetUnscaledTime();
}

} // namespace sightrun
