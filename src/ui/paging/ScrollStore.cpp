/*
 * Lays out a row of panels and pulls the scroll content onto the nearest one. Start builds the
 * panels and, at the same index in `_posPanel`, the content position that shows each. Drag events
 * set `_isScroll`, and FixedUpdate reads it with the content's speed to choose between leaving the
 * scroll view alone and easing the content itself.
 */
#include "ui/paging/ScrollStore.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiStatics.h"
#include "utility/SceneExt.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sightrun {

const eng::AutoRegister ScrollStore::Registration([] {
    eng::Register<ScrollStore>("ScrollStore")
        .Field("panelCounter", &ScrollStore::_panelCounter, {0, 1000})
        .Field("panelRange", &ScrollStore::_panelRange)
        .Field("snapSpeed", &ScrollStore::_snapSpeed)
        .Field("storePanel", &ScrollStore::_storePanel)
        .Field("scrollRect", &ScrollStore::_scrollRect);
});

void ScrollStore::Start()
{
    _contentRect = Owner().GetComponent<eng::RectTransform>();
    if (eng::ScrollRect* scrollRect = _scrollRect.Get()) {
        scrollRect->DragBegan.Subscribe(*this, [this] { Scrolling(true); });
        scrollRect->DragEnded.Subscribe(*this, [this] { Scrolling(false); });
    }
    // Leaves `_posPanel` empty, which makes FixedUpdate return early.
    if (!_storePanel || _panelCounter <= 0) {
        return;
    }
    _instPanel.clear();
    _posPanel.clear();
    for (int i = 0; i < _panelCounter; ++i) {
        eng::SceneObject* panel = GetWorld().Instantiate(_storePanel, &GetTransform(), false);
        if (panel == nullptr) {
            eng::Log::Warning("{}panel {} of {} could not be made", SceneExt::ComponentName(*this), i, _panelCounter);
            return;
        }
        _instPanel.emplace_back(panel);
        // The first panel stays where the template puts it and counts as content position 0; the
        // later ones are placed from their predecessor.
        if (i == 0) {
            _posPanel.emplace_back(0.0f);
            continue;
        }
        const eng::RectTransform* rect = panel->GetComponent<eng::RectTransform>();
        const float width = rect != nullptr ? rect->LocalSize(eng::Ui::ScreenSize()).x : 0.0f;
        eng::Transform& transform = panel->GetTransform();
        const float previousX = _instPanel[static_cast<std::size_t>(i) - 1]->GetTransform().LocalPosition().x;
        const eng::Vec3 position(previousX + width + static_cast<float>(_panelRange), transform.LocalPosition().y,
                                 0.0f);
        transform.SetLocalPosition(position);
        // Negated because the content moves left to show a panel on its right. With the first
        // panel at x 0, a width of 600 and a range of 50, panel 1 sits at 650 and is shown at
        // -650, panel 2 at 1300 and -1300.
        _posPanel.emplace_back(-position.x, -position.y);
    }
}

void ScrollStore::Scrolling(bool scroll)
{
    _isScroll = scroll;
    // Letting go does not switch the glide off here; it carries the content on until FixedUpdate
    // finds it slow or at an end.
    if (eng::ScrollRect* scrollRect = _scrollRect.Get(); scroll && scrollRect != nullptr) {
        scrollRect->Inertia = true;
    }
}

void ScrollStore::FixedUpdate()
{
    eng::RectTransform* content = _contentRect.Get();
    eng::ScrollRect* scrollRect = _scrollRect.Get();
    if (content == nullptr || scrollRect == nullptr || _posPanel.empty()) {
        return;
    }
    const float x = content->AnchoredPosition.x;
    // Positions fall from front to back, so the front is the upper limit of x and the back the
    // lower one.
    if (!_isScroll && (x >= _posPanel.front().x || x <= _posPanel.back().x)) {
        scrollRect->Inertia = false; // at or past an end
    }
    // Runs before the returns below, so `SelectedPanel` keeps up during a drag or a fast glide
    // too.
    float nearest = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < _posPanel.size(); ++i) {
        const float distance = std::abs(_posPanel[i].x - x);
        if (distance < nearest) { // the first panel keeps a tie
            nearest = distance;
            _selectedPanID = static_cast<int>(i);
        }
    }
    const float speed = std::abs(scrollRect->Velocity().x);
    if (speed < SnapVelocity && !_isScroll) {
        scrollRect->Inertia = false;
    }
    if (speed > SnapVelocity || _isScroll) {
        return;
    }
    // The share of the remaining distance covered in this step. A snap speed of 10 with a 0.02 s
    // step gives t 0.2 and 0.04 * 2.6 = 0.104, so content 100 units away moves 10.4, and the next
    // step takes the same share of 89.6. At t 1 it lands at once; at 0 it never moves.
    const float t = std::clamp(_snapSpeed * eng::Time::FixedDeltaTime(), 0.0f, 1.0f);
    const float eased = t * t * (3.0f - 2.0f * t);
    const float target = _posPanel[static_cast<std::size_t>(_selectedPanID)].x;
    _contentVector.x = x + (target - x) * eased;
    // `_contentVector.y` keeps its initial 0, so snapping also holds the content's anchored y at
    // 0.
    content->AnchoredPosition = eng::Vec2(_contentVector.x, _contentVector.y);
}

} // namespace sightrun
