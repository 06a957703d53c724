/*
 * Fills a scroll view with just the cells near its viewport, taken from a data source. ReloadData
 * measures the cells into _cellStarts and _cellSizes, sizes the content and sets the position;
 * UpdateActiveCells then compares the cells in view with _active, recycles what fell outside and
 * asks the source for what is missing. Later scrolling comes in through the ValueChanged
 * subscription made in RunAwake. The source and event handlers are called in the middle of these
 * steps and may alter the lists, so the loops recheck them.
 */
#include "engine/ui/ScrollList.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace eng {

const AutoRegister ScrollCellView::Registration([] { Register<ScrollCellView>("ScrollCellView"); });

const AutoRegister ScrollList::Registration([] {
    Register<ScrollList>("ScrollList")
        .Field("scroller", &ScrollList::Scroller)
        .Field("spacing", &ScrollList::Spacing)
        .Field("awakeOnCreate", &ScrollList::AwakeOnCreate);
});

void ScrollList::Awake()
{
    if (AwakeOnCreate) {
        RunAwake();
    }
}

void ScrollList::RunAwake()
{
    if (!Scroller) {
        Scroller = Owner().GetComponent<ScrollRect>();
    }
    ScrollRect* scroller = Scroller.Get();
    // A second call with the same scroll view stops here, so it is not subscribed to twice.
    if (scroller == nullptr || _watched.Get() == scroller) {
        return;
    }
    _watched = scroller;
    scroller->ValueChanged.Subscribe(*this, [this, scroller](Vec2) {
        // After Scroller has been changed and RunAwake called again, the earlier view's handler no
        // longer matches _watched and does nothing.
        if (_watched.Get() == scroller) {
            OnScrollMoved();
        }
    });
}

void ScrollList::OnDestroy()
{
    _source = nullptr;
}

int ScrollList::Axis() const
{
    const ScrollRect* scroller = Scroller.Get();
    // A view that scrolls both ways, or neither, is laid out as a row.
    return scroller != nullptr && !scroller->Horizontal && scroller->Vertical ? 1 : 0;
}

RectTransform* ScrollList::Container() const
{
    const ScrollRect* scroller = Scroller.Get();
    return scroller != nullptr ? scroller->Content.Get() : nullptr;
}

ScrollCellView* ScrollList::GetCellView(const std::shared_ptr<Template>& cellTemplate)
{
    RectTransform* container = Container();
    if (!cellTemplate || container == nullptr) {
        return nullptr;
    }
    // Takes the first waiting view of the same template and drops dead ones on the way. The index
    // moves on only past a kept entry, since erasing shifts the next one into its place.
    for (std::size_t i = 0; i < _recycled.size();) {
        ScrollCellView* view = _recycled[i].Get();
        if (view == nullptr || view->IsDestroying()) {
            _recycled.erase(_recycled.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (view->_template == cellTemplate) {
            _recycled.erase(_recycled.begin() + static_cast<std::ptrdiff_t>(i));
            view->Owner().SetActive(true);
            return view;
        }
        ++i;
    }
    SceneObject* made = GetWorld().Instantiate(cellTemplate, &container->GetTransform());
    if (made == nullptr) {
        return nullptr;
    }
    auto* view = made->GetComponent<ScrollCellView>();
    if (view == nullptr) {
        Log::Error("ScrollList '{}': template '{}' has no ScrollCellView on its root; no cell made", Owner().Name(),
                   cellTemplate->RootName());
        Destroy(*made);
        return nullptr;
    }
    view->_template = cellTemplate;
    return view;
}

// Sizes 100, 50 and 100 with Spacing 10 give starts 0, 110 and 170 and a length of 270, the gap
// after the last cell being taken off. The content is sized before the position is set, because
// ScrollSize measures the content.
void ScrollList::ReloadData(float scrollPositionFactor)
{
    while (!_active.empty()) {
        const Ref<ScrollCellView> view = _active.back();
        _active.pop_back();
        if (ScrollCellView* live = view.Get()) {
            Recycle(*live);
        }
    }
    _cellStarts.clear();
    _cellSizes.clear();
    const int count = _source != nullptr ? std::max(0, _source->GetNumberOfCells(*this)) : 0;
    float start = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Negative sizes count as 0; with a Spacing of 0 or more this keeps the starts in
        // ascending order, which the binary searches need.
        const float size = std::max(0.0f, _source->GetCellViewSize(*this, i));
        _cellStarts.push_back(start);
        _cellSizes.push_back(size);
        start += size + Spacing;
    }
    _contentLength = count > 0 ? start - Spacing : 0.0f;
    SizeContent();
    if (ScrollRect* scroller = Scroller.Get()) {
        scroller->StopMovement();
        SetScrollPosition(std::clamp(scrollPositionFactor, 0.0f, 1.0f) * ScrollSize());
    }
    // Setting the position updates the cells through ValueChanged only if the content moved; this
    // call covers a reload that leaves it in place.
    UpdateActiveCells();
}

void ScrollList::RefreshActiveCellViews()
{
    for (std::size_t i = 0; i < _active.size(); ++i) {
        const Ref<ScrollCellView> view = _active[i];
        if (ScrollCellView* live = view.Get()) {
            live->RefreshCellView();
        }
    }
}

float ScrollList::ScrollPosition() const
{
    const ScrollRect* scroller = Scroller.Get();
    return scroller != nullptr ? scroller->ScrollOffset()[Axis()] : 0.0f;
}

void ScrollList::SetScrollPosition(float position)
{
    ScrollRect* scroller = Scroller.Get();
    if (scroller == nullptr) {
        return;
    }
    Vec2 offset = scroller->ScrollOffset();
    offset[Axis()] = position;
    scroller->SetScrollOffset(offset);
}

float ScrollList::ScrollSize() const
{
    const ScrollRect* scroller = Scroller.Get();
    if (scroller == nullptr) {
        return 0.0f;
    }
    const int axis = Axis();
    return std::max(0.0f, scroller->ContentSize()[axis] - scroller->ViewportSize()[axis]);
}

int ScrollList::GetCellViewIndexAtPosition(float position) const
{
    if (_cellStarts.empty()) {
        return -1;
    }
    // Picks the last cell starting at or before position, so a gap belongs to the cell before it:
    // with starts 0, 110 and 170, position 105 gives cell 0 and 110 gives cell 1.
    const auto after = std::upper_bound(_cellStarts.begin(), _cellStarts.end(), position);
    const auto index = static_cast<int>(after - _cellStarts.begin()) - 1;
    return std::clamp(index, 0, static_cast<int>(_cellStarts.size()) - 1);
}

ScrollCellView* ScrollList::GetCellViewAtDataIndex(int dataIndex) const
{
    for (const Ref<ScrollCellView>& view : _active) {
        if (ScrollCellView* live = view.Get(); live != nullptr && live->_dataIndex == dataIndex) {
            return live;
        }
    }
    return nullptr;
}

void ScrollList::OnScrollMoved()
{
    // Views are brought up to date first, so Scrolled listeners find the cells for the new
    // position.
    UpdateActiveCells();
    if (ScrollRect* scroller = Scroller.Get()) {
        Scrolled.Fire(*this, scroller->NormalizedPosition(), ScrollPosition());
    }
}

void ScrollList::UpdateActiveCells()
{
    const ScrollRect* scroller = Scroller.Get();
    const int count = static_cast<int>(_cellStarts.size());
    // Starts as an empty range, so without a scroll view, source or cells the active views are
    // recycled and none are requested.
    int first = 0;
    int last = -1;
    if (scroller != nullptr && _source != nullptr && count > 0) {
        const float position = ScrollPosition();
        const float end = position + scroller->ViewportSize()[Axis()];
        // The last cell shown is the last one starting before the viewport's end: a cell whose
        // start only touches the end is not in view.
        const auto endCell = std::lower_bound(_cellStarts.begin(), _cellStarts.end(), end);
        const int lastInView = std::max(0, static_cast<int>(endCell - _cellStarts.begin()) - 1);
        // With many cells of 100, no spacing and a viewport of 250 at position 300, cells 3 to 5
        // are in view and 2 to 6 are kept.
        first = std::max(0, GetCellViewIndexAtPosition(position) - 1);
        last = std::min(count - 1, lastInView + 1);
    }

    // Runs backwards so erasing does not skip an entry, and before the filling loop so the freed
    // views can be reused by it.
    for (std::size_t i = _active.size(); i-- > 0;) {
        if (i >= _active.size()) {
            continue; // a recycled handler changed the list
        }
        ScrollCellView* view = _active[i].Get();
        if (view != nullptr && view->_cellIndex >= first && view->_cellIndex <= last) {
            continue;
        }
        _active.erase(_active.begin() + static_cast<std::ptrdiff_t>(i));
        if (view != nullptr) {
            Recycle(*view);
        }
    }

    for (int cell = first; cell <= last && _source != nullptr; ++cell) {
        if (GetCellViewAtDataIndex(cell) != nullptr) {
            continue;
        }
        ScrollCellView* view = _source->GetCellView(*this, cell, cell);
        if (view == nullptr) {
            continue;
        }
        // A source may hand back a recycled view without asking for it by template.
        const auto waiting = std::find(_recycled.begin(), _recycled.end(), Ref<ScrollCellView>(view));
        if (waiting != _recycled.end()) {
            _recycled.erase(waiting);
        }
        Place(*view, cell);
        // Goes in front of the first view with a higher index, which keeps _active in cell order
        // when scrolling back.
        const auto at = std::find_if(_active.begin(), _active.end(), [cell](const Ref<ScrollCellView>& other) {
            return other.Get() != nullptr && other->_cellIndex > cell;
        });
        _active.insert(at, Ref<ScrollCellView>(view));
    }
}

void ScrollList::Recycle(ScrollCellView& view)
{
    view._active = false;
    _recycled.emplace_back(view);
    // Fired while the view is still on, so its own handlers bound while enabled hear it.
    view.Recycled.Fire();
    view.Owner().SetActive(false);
}

void ScrollList::Place(ScrollCellView& view, int cellIndex)
{
    view._cellIndex = cellIndex;
    view._dataIndex = cellIndex;
    view._active = true;
    SceneObject& object = view.Owner();
    if (RectTransform* container = Container(); container != nullptr && object.Parent() != &container->Owner()) {
        object.GetTransform().SetParent(&container->GetTransform(), false);
    }
    object.SetActive(true);
    RectTransform* rect = object.GetComponent<RectTransform>();
    if (rect == nullptr) {
        return;
    }
    const auto index = static_cast<std::size_t>(cellIndex);
    const float size = _cellSizes[index];
    const float centre = _cellStarts[index] + size * 0.5f;
    // Both anchors meet at the content's start and the pivot is the cell's middle. A cell of 100
    // starting at 110 gets 160 in a row and -160 in a column, where y points up and the start is
    // the top.
    if (Axis() == 0) {
        rect->AnchorMin.x = rect->AnchorMax.x = 0.0f;
        rect->Pivot.x = 0.5f;
        rect->SizeDelta.x = size;
        rect->AnchoredPosition.x = centre;
    } else {
        rect->AnchorMin.y = rect->AnchorMax.y = 1.0f;
        rect->Pivot.y = 0.5f;
        rect->SizeDelta.y = size;
        rect->AnchoredPosition.y = -centre;
    }
}

void ScrollList::SizeContent()
{
    RectTransform* content = Container();
    if (content == nullptr) {
        return;
    }
    const int axis = Axis();
    const float current = content->LocalSize(Ui::ScreenSize())[axis];
    // Adds the difference instead of assigning the length, because the anchors may supply part of
    // the size: content stretched to 300 with SizeDelta 0 and a length of 270 ends at -30.
    content->SizeDelta[axis] += _contentLength - current;
}

} // namespace eng
