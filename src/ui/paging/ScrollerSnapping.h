#pragma once
// Brings the page nearest to the screen's centre to the centre once the player lets go of a paged
// scroll list: in the first late frame after a drag in which the list glides slower than
// `_velocitySnapThreshold`, the content moves (linearly, over `_scrollDuration` of real time) by
// the nearest page's distance from the canvas's centre.
//
// The snap is spent once it has started: it is cleared only when the next drag begins, so the list
// snaps once per drag (and once after it is first enabled) and never again while nobody touches
// it. A page already centred is not moved and does not spend the snap.
//
// Distances are measured on screen: a page's place is the centre of its screen rectangle.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"

#include <optional>

namespace eng {
class AutoRegister;
class ScrollCellView;
class ScrollList;
class ScrollRect;
class Transform;
} // namespace eng

namespace sightrun {

class ScrollerSnapping : public eng::Component, public ILateUpdatable {
public:
    /// Moves the list so that `cell` sits at the canvas's centre: at once with `forceTransform`,
    /// otherwise by a snap tween, unless a snap has been made since the last drag began.
    void SnapToCell(eng::ScrollCellView& cell, bool forceTransform);
    /// Finds the page nearest to the centre and snaps to it once the list has slowed down; nothing
    /// while the player drags. The late phase calls it.
    void DoSnapping();
    /// The player starts dragging the list: the running snap stops and the next one is armed.
    void OnBeginDrag();
    void OnEndDrag();

    bool IsDragging() const { return _dragging; }
    /// The page last found nearest to the centre, or null.
    eng::ScrollCellView* NearestCell() const { return _nearestCell.Get(); }
    /// The snap made since the last drag began (it may have finished), or none.
    const std::optional<eng::TweenHandle>& MoveTween() const { return _moveTw; }

    void OnSystemLateUpdate(float deltaTime) override;

    static const eng::AutoRegister Registration;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _scrollDuration = 0.2f;
    float _velocitySnapThreshold = 300.0f;
    eng::Ref<eng::ScrollList> _scroller;
    eng::Ref<eng::ScrollRect> _scrollRect;
    bool _dragging = false;
    eng::Ref<eng::ScrollCellView> _nearestCell;
    std::optional<eng::TweenHandle> _moveTw;
    eng::Ref<eng::Transform> _canvasTrm;
};

} // namespace sightrun
