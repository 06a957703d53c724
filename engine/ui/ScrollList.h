#pragma once
// A virtualized list on a scroll view: a data source says how many cells there are, how long each
// is along the scroll axis and which view shows a cell; the list keeps views only for the cells in
// the viewport plus one on each side, and recycles the others per template, so a list of any
// length costs the views of a screenful.
//
// The list lays its active cell views out in a row (or column) inside the scroll view's content,
// which it sizes to the sum of the cells' lengths and spacings. Each cell view's rect transform is
// placed along the scroll axis (anchored at the content's start, sized to its cell); its placement
// across the axis is left as authored. A cell view that goes out of use fires its `Recycled` event,
// is switched off and waits, in the content, for a `GetCellView` asking for the same template.
//
// Positions along the scroll axis ("scroll positions") are canvas units from the content's start:
// 0 shows the first cell at the viewport's start.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/ScrollRect.h"

#include <memory>
#include <vector>

namespace eng {

class RectTransform;
class ScrollList;
class Template;

/// A view of one cell. Derived views draw their data in `RefreshCellView`.
class ScrollCellView : public Component {
public:
    /// Fired whenever the list takes this view out of use (its active flag goes off).
    Event<> Recycled;

    /// Position of the cell among the list's cells.
    int CellIndex() const { return _cellIndex; }
    /// Index of the data the cell shows (the same as the cell index: the list does not loop).
    int DataIndex() const { return _dataIndex; }
    /// True while the list uses the view.
    bool IsActive() const { return _active; }
    /// Redraws the view from its data; the list calls it for active views on request.
    virtual void RefreshCellView() {}

    /// The template the view was made from (the recycling key).
    const std::shared_ptr<Template>& CellTemplate() const { return _template; }

    static const AutoRegister Registration;

private:
    friend class ScrollList;

    std::shared_ptr<Template> _template;
    int _cellIndex = -1;
    int _dataIndex = -1;
    bool _active = false;
};

/// What a list asks of whoever fills it.
class IScrollListDataSource {
public:
    virtual ~IScrollListDataSource() = default;
    virtual int GetNumberOfCells(ScrollList& list) = 0;
    /// Length of the cell along the scroll axis, in canvas units.
    virtual float GetCellViewSize(ScrollList& list, int dataIndex) = 0;
    /// The view for the cell, normally from `list.GetCellView(template)`, filled with its data.
    virtual ScrollCellView* GetCellView(ScrollList& list, int dataIndex, int cellIndex) = 0;
};

class ScrollList : public Component {
public:
    /// The scroll view the list fills; the one on the same object when unset.
    Ref<ScrollRect> Scroller;
    /// Gap between cells, in canvas units.
    float Spacing = 0.0f;
    /// Whether `Awake` runs the set-up; screens that set the data source first run `RunAwake`.
    bool AwakeOnCreate = true;

    /// Called after every change of the scroll position with the list, the scroll view's
    /// normalized position and the scroll position.
    Event<ScrollList&, Vec2, float> Scrolled;

    /// The set-up step `Awake` runs (finding the scroll view, the content and the viewport);
    /// may run again, harmlessly.
    void RunAwake();

    /// The source must outlive the list or be cleared first; null empties the list.
    void SetDataSource(IScrollListDataSource* source) { _source = source; }
    IScrollListDataSource* DataSource() const { return _source; }

    /// A free view made from `cellTemplate` (recycled), or a new one; null when the template's root
    /// has no `ScrollCellView`.
    ScrollCellView* GetCellView(const std::shared_ptr<Template>& cellTemplate);

    /// Asks the source again for everything and shows the content at `scrollPositionFactor` of its
    /// scrollable length (0: the first cell at the start, 1: the last at the end).
    void ReloadData(float scrollPositionFactor = 0.0f);
    /// Calls `RefreshCellView` on every active view.
    void RefreshActiveCellViews();

    float ScrollPosition() const;
    void SetScrollPosition(float position);
    /// How far the content can scroll: its length minus the viewport's, at least 0.
    float ScrollSize() const;
    /// The cell whose span holds `position` (clamped to the cells); -1 without cells.
    int GetCellViewIndexAtPosition(float position) const;
    /// The active view showing `dataIndex`, or null when it is not shown.
    ScrollCellView* GetCellViewAtDataIndex(int dataIndex) const;
    /// The views in use, in cell order.
    const std::vector<Ref<ScrollCellView>>& ActiveCellViews() const { return _active; }
    /// The transform that moves when the list scrolls (the scroll view's content).
    RectTransform* Container() const;
    /// The underlying scroll view.
    ScrollRect* ScrollView() const { return Scroller.Get(); }

    static const AutoRegister Registration;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// 0 for a row (horizontal scroll view), 1 for a column.
    int Axis() const;
    void OnScrollMoved();
    /// Brings the active views in line with the cells in view (plus one on each side).
    void UpdateActiveCells();
    /// Takes `view` out of use: off, under the list, `Recycled` fired.
    void Recycle(ScrollCellView& view);
    void Place(ScrollCellView& view, int cellIndex);
    void SizeContent();

    IScrollListDataSource* _source = nullptr;
    std::vector<Ref<ScrollCellView>> _active;
    std::vector<Ref<ScrollCellView>> _recycled;
    std::vector<float> _cellStarts; ///< start of each cell from the content's start
    std::vector<float> _cellSizes;
    float _contentLength = 0.0f;
    Ref<ScrollRect> _watched; ///< the scroll view whose movements the list follows
};

} // namespace eng
