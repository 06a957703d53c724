// The simple pager: panels laid out in a row, and the content eased onto the panel nearest to it
// (the first on a tie) once nobody drags it.

#include "ui/paging/ScrollStore.h"

#include "engine/data/Template.h"
#include "tests/game/ui/paging/PagingFixture.h"
#include "tests/game/utility/ContentField.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

// Puts a pager on the content of a bare scroll view and moves the content by hand, so no touch
// input is involved. MakeScrollView leaves the viewport switched off; the pager's fields are
// filled in that state, and switching the viewport on then wakes it with all of them set.
class ScrollStoreTest : public PagingFixture {
protected:
    ScrollStoreTest()
    {
        View = &MakeScrollView();
        View->Movement = eng::ScrollMovement::Unrestricted; // the pager alone holds the content
        Store = &ContentRect->Owner().AddComponent<ScrollStore>();
        ContentField<int>(*Store, "panelCounter") = 3;
        ContentField<int>(*Store, "panelRange") = 100;
        ContentField<float>(*Store, "snapSpeed") = 10.0f;
        ContentField<std::shared_ptr<eng::Template>>(*Store, "storePanel") =
            eng::AssetDatabase::LoadTemplate("templates/Panel"); // 800 wide
        ContentField<eng::Ref<eng::ScrollRect>>(*Store, "scrollRect") = View;
        Viewport->Owner().SetActive(true);
        Step();
    }

    eng::ScrollRect* View = nullptr;
    ScrollStore* Store = nullptr;
};

TEST_F(ScrollStoreTest, PanelsAreLaidOutInARow)
{
    ASSERT_EQ(Store->Panels().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Store->Panels()[i]->Parent(), &ContentRect->Owner());
        // Panels are 800 wide with a gap of 100, so each starts 900 after the one before.
        EXPECT_EQ(Store->Panels()[i]->GetTransform().LocalPosition().x, 900.0f * static_cast<float>(i));
    }
    // These are content positions, not panel positions: to show the panel at 1800 the content
    // moves to -1800.
    EXPECT_EQ(Store->PanelPositions(), (std::vector<eng::Vec2>{{0.0f, 0.0f}, {-900.0f, 0.0f}, {-1800.0f, 0.0f}}));
}

TEST_F(ScrollStoreTest, ContentEasesOntoTheNearestPanel)
{
    struct Case {
        float From;
        int Panel;
    };
    // From -400 it is 400 to panel 0 and 500 to panel 1; from -500 it is the reverse. -1350 lies
    // 450 from both -900 and -1800, so the earlier panel wins. -2500 and 300 lie beyond the ends
    // and go to the end panels.
    for (const Case c : {Case{-400.0f, 0}, Case{-500.0f, 1}, Case{-1350.0f, 1}, Case{-2500.0f, 2}, Case{300.0f, 0}}) {
        SCOPED_TRACE(c.From);
        ContentRect->AnchoredPosition.x = c.From;
        Step();
        EXPECT_EQ(Store->SelectedPanel(), c.Panel);
        Step(100);
        EXPECT_NEAR(ContentRect->AnchoredPosition.x, Store->PanelPositions()[static_cast<std::size_t>(c.Panel)].x,
                    0.5f);
        EXPECT_FALSE(View->Inertia) << "slow and let go: the pager holds the content";
    }
}

TEST_F(ScrollStoreTest, ADragHoldsThePagerOffAndSwitchesTheGlideOn)
{
    ContentRect->AnchoredPosition.x = -500.0f;
    Store->Scrolling(true);
    EXPECT_TRUE(View->Inertia);
    Step(20);
    // Compared exactly: during a drag the pager may not move the content at all, though panel 1 is
    // nearer and is taken after release.
    EXPECT_EQ(ContentRect->AnchoredPosition.x, -500.0f);
    Store->Scrolling(false);
    Step(100);
    EXPECT_NEAR(ContentRect->AnchoredPosition.x, -900.0f, 0.5f);
}

} // namespace
} // namespace sightrun::test
