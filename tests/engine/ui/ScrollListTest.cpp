#include "tests/engine/ui/ScrollFixture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/ui/ScrollList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace eng::test {
namespace {

// A cell view that counts its redraws.
class CountingCellView : public ScrollCellView {
public:
    int Refreshes = 0;
    void RefreshCellView() override { ++Refreshes; }
};

const AutoRegister CountingRegistration([] { Register<CountingCellView>("CountingCellView").Base<ScrollCellView>(); });

// `Count` cells of `Size` units; even cells are drawn by template A, odd ones by template B.
class CellSource : public IScrollListDataSource {
public:
    int Count = 20;
    float Size = 300.0f;
    std::shared_ptr<Template> Even = AssetDatabase::LoadTemplate("templates/CellA");
    std::shared_ptr<Template> Odd = AssetDatabase::LoadTemplate("templates/CellB");

    int GetNumberOfCells(ScrollList& /*list*/) override { return Count; }
    float GetCellViewSize(ScrollList& /*list*/, int /*dataIndex*/) override { return Size; }
    ScrollCellView* GetCellView(ScrollList& list, int dataIndex, int /*cellIndex*/) override
    {
        return list.GetCellView(dataIndex % 2 == 0 ? Even : Odd);
    }
};

class ScrollListTest : public ScrollFixture {
protected:
    void ResetStatics() override
    {
        ScrollFixture::ResetStatics();
        Content::SetRoot(SIGHTRUN_UI_TEST_CONTENT);
    }

    /// A list of the source's cells on a 1000-unit-wide row, loaded at its start.
    ScrollList& MakeList(float spacing = 0.0f, bool awakeOnCreate = true)
    {
        Source = std::make_unique<CellSource>();
        MakeScrollView({1080, 1920}, true, false);
        auto& list = ViewportRect->Owner().AddComponent<ScrollList>();
        list.Spacing = spacing;
        list.AwakeOnCreate = awakeOnCreate;
        list.SetDataSource(Source.get());
        ViewportRect->Owner().SetActive(true);
        list.ReloadData();
        return list;
    }

    static std::vector<int> ActiveCells(const ScrollList& list)
    {
        std::vector<int> cells;
        for (const Ref<ScrollCellView>& view : list.ActiveCellViews()) {
            cells.push_back(view ? view->CellIndex() : -100);
        }
        return cells;
    }

    static std::vector<int> Range(int first, int last)
    {
        std::vector<int> cells;
        for (int i = first; i <= last; ++i) {
            cells.push_back(i);
        }
        return cells;
    }

    std::unique_ptr<CellSource> Source;
};

// 20 cells of 300 in a 1000-wide viewport: the cells in view plus one each side have views, in
// cell order, placed at their cells.
TEST_F(ScrollListTest, OnlyCellsInViewAndOneEachSideAreActive)
{
    ScrollList& list = MakeList();
    struct Case {
        float Position;
        int First, Last;
    };
    const Case cases[] = {{0.0f, 0, 4}, {900.0f, 2, 7}, {1050.0f, 2, 7}, {1200.0f, 3, 8}, {5000.0f, 15, 19}};
    const float viewLeft = ViewportRect->ScreenRect().Min.x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Position);
        list.SetScrollPosition(c.Position);
        EXPECT_EQ(ActiveCells(list), Range(c.First, c.Last));
        for (const Ref<ScrollCellView>& view : list.ActiveCellViews()) {
            EXPECT_TRUE(view->IsActive());
            EXPECT_TRUE(view->Owner().ActiveSelf());
            EXPECT_EQ(view->DataIndex(), view->CellIndex());
            const UiRect rect = view->Owner().GetComponent<RectTransform>()->ScreenRect();
            EXPECT_NEAR(rect.Min.x, viewLeft + 300.0f * static_cast<float>(view->CellIndex()) - c.Position, 0.01f);
            EXPECT_NEAR(rect.Size.x, 300.0f, 0.01f);
        }
    }
}

// While a fling runs across the list, every cell overlapping the viewport has a view and no view
// lies more than one cell outside it; a screenful of views serves all twenty cells.
TEST_F(ScrollListTest, FlingAcrossTheListKeepsOnlyTheNeededViews)
{
    ScrollList& list = MakeList();
    std::set<const ScrollCellView*> made;
    list.ScrollView()->SetVelocity(Vec2(-12000.0f, 0.0f));
    for (int frame = 0; frame < 240 && list.ScrollView()->Velocity() != Vec2(0.0f); ++frame) {
        Step();
        const float position = std::clamp(list.ScrollPosition(), 0.0f, 5000.0f);
        const int firstInView = static_cast<int>(std::floor(position / 300.0f));
        const int lastInView = std::min(19, static_cast<int>(std::ceil((position + 1000.0f) / 300.0f)) - 1);
        const std::vector<int> cells = ActiveCells(list);
        ASSERT_FALSE(cells.empty());
        EXPECT_GE(cells.front(), std::max(0, firstInView - 1)) << "frame " << frame;
        EXPECT_LE(cells.front(), firstInView) << "frame " << frame;
        EXPECT_GE(cells.back(), lastInView) << "frame " << frame;
        EXPECT_LE(cells.back(), std::min(19, lastInView + 1)) << "frame " << frame;
        EXPECT_EQ(cells, Range(cells.front(), cells.back())) << "frame " << frame;
        for (const Ref<ScrollCellView>& view : list.ActiveCellViews()) {
            made.insert(view.Get());
        }
    }
    EXPECT_NEAR(list.ScrollPosition(), 5000.0f, 0.01f); // the fling reached the end
    EXPECT_LE(made.size(), 8u);
}

// A view leaves use with `Recycled`, switched off, and comes back only for its own template.
TEST_F(ScrollListTest, RecyclingFiresRecycledAndReusesViewsByTemplate)
{
    ScrollList& list = MakeList();
    std::map<const ScrollCellView*, int> recycled;
    int expectedRecycles = 0;
    std::map<const ScrollCellView*, int> before; // view -> its cell
    std::vector<Subscription> kept;              // the watched views' subscriptions, until the test ends
    const auto watchNew = [&] {
        for (const Ref<ScrollCellView>& view : list.ActiveCellViews()) {
            ScrollCellView* live = view.Get();
            if (recycled.emplace(live, 0).second) {
                kept.push_back(live->Recycled.Subscribe([&, live] {
                    ++recycled[live];
                    EXPECT_FALSE(live->IsActive());
                    const auto& active = list.ActiveCellViews();
                    EXPECT_EQ(std::find(active.begin(), active.end(), Ref<ScrollCellView>(live)), active.end());
                }));
            }
        }
    };
    watchNew();
    std::vector<float> positions;
    for (float p = 0.0f; p <= 5000.0f; p += 100.0f) {
        positions.push_back(p);
    }
    for (float p = 5000.0f; p >= 0.0f; p -= 250.0f) {
        positions.push_back(p);
    }
    for (const float position : positions) {
        before.clear();
        for (const Ref<ScrollCellView>& view : list.ActiveCellViews()) {
            before[view.Get()] = view->CellIndex();
        }
        list.SetScrollPosition(position);
        std::map<const ScrollCellView*, int> now;
        for (const Ref<ScrollCellView>& view : list.ActiveCellViews()) {
            now[view.Get()] = view->CellIndex();
            EXPECT_EQ(view->CellTemplate(), view->CellIndex() % 2 == 0 ? Source->Even : Source->Odd);
        }
        // A view that left its cell was recycled, whether or not it came straight back for another.
        for (const auto& [view, cell] : before) {
            const auto stayed = now.find(view);
            if (stayed == now.end() || stayed->second != cell) {
                ++expectedRecycles;
                EXPECT_EQ(stayed == now.end(), !view->Owner().ActiveSelf());
            }
        }
        watchNew();
    }
    int heard = 0;
    for (const auto& [view, count] : recycled) {
        heard += count;
    }
    EXPECT_GT(expectedRecycles, 20);
    EXPECT_EQ(heard, expectedRecycles);
    EXPECT_LE(recycled.size(), 8u); // views are reused, not made anew
}

// Reloading shows the new data at the given fraction of its scrollable length, reports the move,
// and takes every old view out of use first.
TEST_F(ScrollListTest, ReloadKeepsTheNormalizedPosition)
{
    struct Case {
        int Count;
        float Factor;
        float Position;
    };
    // A 1000 viewport: 20 cells scroll 5000, 10 cells 2000, 3 cells not at all.
    const Case cases[] = {
        {20, 0.0f, 0.0f}, {20, 0.5f, 2500.0f}, {20, 1.0f, 5000.0f}, {10, 0.5f, 1000.0f}, {3, 0.7f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Count << " cells at " << c.Factor);
        ScrollList& list = MakeList();
        list.SetScrollPosition(1234.0f);
        int oldRecycled = 0;
        std::vector<Subscription> watching;
        for (const Ref<ScrollCellView>& view : list.ActiveCellViews()) {
            watching.push_back(view->Recycled.Subscribe([&] { ++oldRecycled; }));
        }
        const auto oldViews = list.ActiveCellViews().size();
        std::vector<float> scrolled;
        const Subscription recording = list.Scrolled.Subscribe([&](ScrollList& from, Vec2 value, float position) {
            EXPECT_EQ(&from, &list);
            EXPECT_NEAR(value.x, c.Factor * (list.ScrollSize() > 0.0f ? 1.0f : 0.0f), 1e-4f);
            scrolled.push_back(position);
        });

        Source->Count = c.Count;
        list.ReloadData(c.Factor);
        EXPECT_NEAR(list.ScrollPosition(), c.Position, 0.01f);
        EXPECT_NEAR(list.ScrollView()->ContentSize().x, 300.0f * static_cast<float>(c.Count), 0.01f);
        ASSERT_EQ(scrolled.size(), 1u);
        EXPECT_NEAR(scrolled[0], c.Position, 0.01f);
        EXPECT_EQ(oldRecycled, static_cast<int>(oldViews));
        const int shown = list.GetCellViewIndexAtPosition(c.Position);
        ASSERT_NE(list.GetCellViewAtDataIndex(shown), nullptr);
        EXPECT_TRUE(list.GetCellViewAtDataIndex(shown)->IsActive());
        Restart();
    }
}

// Positions map to the cell whose span holds them, a gap counting with the cell before it; the
// view for a data index exists only while the cell is shown.
TEST_F(ScrollListTest, CellAtPositionAndViewForDataIndex)
{
    ScrollList& list = MakeList(20.0f); // cells start every 320 units
    struct Case {
        float Position;
        int Cell;
    };
    for (const Case c : {Case{-50.0f, 0}, Case{0.0f, 0}, Case{299.0f, 0}, Case{310.0f, 0}, Case{320.0f, 1},
                         Case{6100.0f, 19}, Case{1e6f, 19}}) {
        EXPECT_EQ(list.GetCellViewIndexAtPosition(c.Position), c.Cell) << c.Position;
    }
    ASSERT_NE(list.GetCellViewAtDataIndex(3), nullptr);
    EXPECT_EQ(list.GetCellViewAtDataIndex(3)->DataIndex(), 3);
    EXPECT_EQ(list.GetCellViewAtDataIndex(10), nullptr);

    Source->Count = 0;
    list.ReloadData();
    EXPECT_EQ(list.GetCellViewIndexAtPosition(0.0f), -1);
    EXPECT_TRUE(list.ActiveCellViews().empty());
}

// Refreshing redraws the views in use and no others.
TEST_F(ScrollListTest, RefreshRedrawsOnlyActiveViews)
{
    ScrollList& list = MakeList();
    Source->Count = 2;
    list.ReloadData(); // most views now wait, recycled
    std::vector<CountingCellView*> all;
    ViewportRect->Owner().GetComponentsInChildren(all, true);
    ASSERT_GT(all.size(), list.ActiveCellViews().size());
    list.RefreshActiveCellViews();
    for (const CountingCellView* view : all) {
        EXPECT_EQ(view->Refreshes, view->IsActive() ? 1 : 0) << view->CellIndex();
    }
}

// A list told not to set itself up at creation follows its scroll view only after `RunAwake`,
// and running it twice does not double the reports.
TEST_F(ScrollListTest, RunAwakeOnDemand)
{
    ScrollList& list = MakeList(0.0f, false);
    EXPECT_EQ(list.ScrollView(), nullptr);
    EXPECT_TRUE(list.ActiveCellViews().empty());

    list.RunAwake();
    list.RunAwake();
    list.ReloadData();
    EXPECT_EQ(ActiveCells(list), Range(0, 4));
    int reports = 0;
    const Subscription counting = list.Scrolled.Subscribe([&](ScrollList&, Vec2, float) { ++reports; });
    list.ScrollView()->SetVelocity(Vec2(-600.0f, 0.0f));
    Step();
    EXPECT_EQ(reports, 1);
}

// Every field of the scroll view and the list written in content lands where the code reads it.
TEST_F(ScrollListTest, ScrollViewAndListAreBuiltFromContent)
{
    SceneObject* root = World().Instantiate(AssetDatabase::LoadTemplate("templates/ScrollPanel"));
    ASSERT_NE(root, nullptr);
    for (const LogLine& line : LogLines) {
        EXPECT_LT(line.Level, LogLevel::Warning) << line.Text;
    }
    SceneObject& viewport = *root->Find("Viewport");
    const auto* view = viewport.GetComponent<ScrollRect>();
    const auto* list = viewport.GetComponent<ScrollList>();
    ASSERT_TRUE(view && list);
    EXPECT_EQ(view->Content.Get(), root->Find("Viewport/Content")->GetComponent<RectTransform>());
    EXPECT_EQ(view->Viewport.Get(), viewport.GetComponent<RectTransform>());
    EXPECT_FALSE(view->Horizontal);
    EXPECT_TRUE(view->Vertical);
    EXPECT_EQ(view->Movement, ScrollMovement::Clamped);
    EXPECT_EQ(view->Elasticity, 0.3f);
    EXPECT_FALSE(view->Inertia);
    EXPECT_EQ(view->DecelerationRate, 0.5f);
    EXPECT_EQ(list->Scroller.Get(), view);
    EXPECT_EQ(list->Spacing, 12.0f);
    EXPECT_FALSE(list->AwakeOnCreate);
}

} // namespace
} // namespace eng::test
