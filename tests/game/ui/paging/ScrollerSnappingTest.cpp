// The pager's snap: a fling runs out before the nearest page is brought to the centre, linearly
// over 0.2 s; the snap happens once per drag; a centred page is left alone and keeps the snap;
// a tie goes to the earlier page, also where pages wider than the screen both lie off it.

#include "ui/paging/ScrollerSnapping.h"

#include "engine/core/Time.h"
#include "tests/game/ui/paging/PagingFixture.h"
#include "tests/game/utility/ContentField.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sightrun::test {
namespace {

class ScrollerSnappingTest : public PagingFixture {
protected:
    ScrollerSnappingTest()
    {
        eng::ScrollList& list = MakeList();
        eng::SceneObject& object = GameScene->CreateObject("Snapping");
        object.SetActive(false);
        Snapping = &object.AddComponent<ScrollerSnapping>();
        ContentField<eng::Ref<eng::ScrollList>>(*Snapping, "_scroller") = &list;
        ContentField<eng::Ref<eng::ScrollRect>>(*Snapping, "_scrollRect") = list.ScrollView();
        object.SetActive(true);
    }

    /// Presses in the viewport, moves `pixelsPerFrame` a frame for `frames` frames, lifts.
    void Fling(float pixelsPerFrame, int frames)
    {
        const eng::Vec2 from = Viewport->ScreenRect().Center();
        Platform.PressTouch(from);
        Step();
        for (int i = 1; i <= frames; ++i) {
            Platform.MoveTouch(from + eng::Vec2(pixelsPerFrame * static_cast<float>(i), 0.0f));
            Step();
        }
        Platform.ReleaseTouch();
    }

    bool Snapped() const { return Snapping->MoveTween().has_value(); }

    /// Lets go of the list at `position` with the snap armed, as the end of a drag leaves it:
    /// `nearest` must be the page taken, and the list must come to rest at `rest`.
    void ExpectSnapFrom(float position, int nearest, float rest)
    {
        SCOPED_TRACE(position);
        Snapping->OnBeginDrag();
        Snapping->OnEndDrag();
        List->SetScrollPosition(position);
        Step();
        ASSERT_NE(Snapping->NearestCell(), nullptr);
        EXPECT_EQ(Snapping->NearestCell()->CellIndex(), nearest);
        Step(10);
        EXPECT_NEAR(List->ScrollPosition(), rest, 0.01f);
    }

    ScrollerSnapping* Snapping = nullptr;
};

TEST_F(ScrollerSnappingTest, AFlingRunsOutBeforeTheNearestPageGlidesToTheCentreInAFifthOfASecond)
{
    eng::ScrollList& list = *List;
    eng::ScrollRect& view = *list.ScrollView();
    // The speed the snap decides on: the glide of this frame is done, the late phase to come.
    float speedSeen = 0.0f;
    Keep(World().Phase(eng::FramePhase::Tweens).Subscribe([&] { speedSeen = std::abs(view.Velocity().x); }));

    Fling(-40.0f, 6);
    int gliding = 0;
    for (; gliding < 200; ++gliding) {
        Step();
        if (Snapped()) {
            break;
        }
        ASSERT_GE(speedSeen, 300.0f) << "no snap while the list glides fast, frame " << gliding;
    }
    ASSERT_TRUE(Snapped());
    EXPECT_GT(gliding, 5) << "the fling was fast enough to glide a while";
    EXPECT_LT(speedSeen, 300.0f);
    EXPECT_EQ(view.Velocity(), eng::Vec2(0.0f)) << "the snap stops the glide";
    eng::ScrollCellView* page = Snapping->NearestCell();
    ASSERT_NE(page, nullptr);
    const float start = OffsetFromCentre(*page);
    ASSERT_GT(std::abs(start), 1.0f);

    // Linear over 0.2 s of real time: halfway after 5 frames of 0.02 s, there after 10, even
    // with the game paused.
    eng::Time::SetTimeScale(0.0f);
    Step(5);
    EXPECT_NEAR(OffsetFromCentre(*page), start * 0.5f, 0.01f);
    Step(4);
    EXPECT_GT(std::abs(OffsetFromCentre(*page)), 0.01f);
    Step();
    EXPECT_NEAR(OffsetFromCentre(*page), 0.0f, 0.01f);

    // Spent until the next drag: moved without one, the list stays where it is put.
    list.SetScrollPosition(list.ScrollPosition() + 150.0f);
    const float moved = list.ScrollPosition();
    Step(30);
    EXPECT_NEAR(list.ScrollPosition(), moved, 0.01f);
    // A forced snap goes at once, spent or not.
    Snapping->SnapToCell(*page, true);
    EXPECT_NEAR(OffsetFromCentre(*page), 0.0f, 0.01f);

    // The next drag arms it again.
    Fling(-8.0f, 4);
    EXPECT_FALSE(Snapped()) << "a drag clears the spent snap";
    Step(15);
    EXPECT_TRUE(Snapped());
    EXPECT_NEAR(OffsetFromCentre(*Snapping->NearestCell()), 0.0f, 0.01f);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(ScrollerSnappingTest, ACentredPageIsLeftAloneAndKeepsTheSnap)
{
    eng::ScrollList& list = *List;
    Step(5);
    EXPECT_FALSE(Snapped());
    EXPECT_EQ(list.ScrollPosition(), 0.0f);
    ASSERT_NE(Snapping->NearestCell(), nullptr);
    EXPECT_EQ(Snapping->NearestCell()->CellIndex(), 0);

    list.SetScrollPosition(200.0f);
    Step();
    EXPECT_TRUE(Snapped()) << "the snap was still armed";
    Step(10);
    EXPECT_NEAR(list.ScrollPosition(), 0.0f, 0.01f);
}

// Half a page off, two pages lie equally far from the centre: the earlier one is taken.
TEST_F(ScrollerSnappingTest, TheNearestPageWinsAndTheEarlierOneATie)
{
    struct Case {
        float Position;
        int Nearest;
        float Rest;
    };
    for (const Case c : {Case{500.0f, 0, 0.0f}, Case{1500.0f, 1, 1000.0f}, Case{1499.0f, 1, 1000.0f},
                         Case{1501.0f, 2, 2000.0f}, Case{3700.0f, 4, 4000.0f}}) {
        ExpectSnapFrom(c.Position, c.Nearest, c.Rest);
    }
}

// Pages wider than the screen: past a quarter of a page the centres of both pages on screen lie
// beyond its edges, equally far once clamped to them, so the page whose centre really is nearer
// is taken; otherwise a slow drag over the whole screen could never reach the next page.
TEST_F(ScrollerSnappingTest, OfTwoPagesCentredOffScreenTheNearerOneWins)
{
    struct Case {
        float Position;
        int Nearest;
    };
    PageWidth = 1800.0f;
    List->ReloadData();
    // A page is centred on the canvas with its left 400 units out of the 1000-unit viewport.
    const auto centred = [this](int page) { return 400.0f + PageWidth * static_cast<float>(page); };
    for (const Case c : {Case{centred(0) + 1000.0f, 1}, Case{centred(0) + 800.0f, 0}, Case{centred(0) + 900.0f, 0},
                         Case{centred(1) + 700.0f, 1}, Case{centred(1) + 1000.0f, 2}}) {
        ExpectSnapFrom(c.Position, c.Nearest, centred(c.Nearest));
    }
}

} // namespace
} // namespace sightrun::test
