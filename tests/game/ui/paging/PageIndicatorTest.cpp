// Page dots: one pooled dot per page under the indicator's container, the dot of the page on
// screen lit (an index past the last lights the last), dots reused from the pool.

#include "ui/paging/PageIndicator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/ui/Image.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"
#include "ui/paging/PageDot.h"
#include "utility/pool/GenericPooler.h"

#include <gtest/gtest.h>

#include <vector>

namespace sightrun::test {
namespace {

// Builds a page indicator by hand, with its own pooler and a container for the dots, and checks it
// through the dots it hands out. SetPageCount takes dots from the pool, UpdatePageDots changes
// only their alpha, and DiscardDots gives them back. The content root has to be set before the dot
// template is loaded, and the pooler is in place before a test asks for pages.
class PageIndicatorTest : public GameFixture {
protected:
    PageIndicatorTest()
    {
        eng::Content::SetRoot(SIGHTRUN_PAGING_TEST_CONTENT);
        GameScene->CreateObject("Poolers").AddComponent<GenericPooler>();
        eng::SceneObject& object = GameScene->CreateObject("Indicator");
        Row = &object.CreateChild("Row");
        // Moved off the origin so that a dot which kept its world position when put under the row
        // would show a local position other than zero.
        Row->GetTransform().SetLocalPosition(eng::Vec3(5.0f, 6.0f, 0.0f));
        Indicator = &object.AddComponent<PageIndicator>();
        ContentField<std::shared_ptr<eng::Template>>(*Indicator, "_pageDotPrefab") =
            eng::AssetDatabase::LoadTemplate("templates/Dot");
        ContentField<eng::Ref<eng::Transform>>(*Indicator, "_transform") = &Row->GetTransform();
    }

    static const eng::Color& ColorOf(const PageDot& dot) { return dot.Owner().GetComponent<eng::Image>()->GetColor(); }

    // Looks under each root of the scene and includes objects that are switched off, since a dot
    // back in the pool is inactive and need not be under the row.
    std::size_t DotsInScene() const
    {
        std::vector<PageDot*> dots;
        for (std::size_t i = 0; i < GameScene->RootCount(); ++i) {
            GameScene->Root(i).GetComponentsInChildren(dots, true);
        }
        return dots.size();
    }

    eng::SceneObject* Row = nullptr;
    PageIndicator* Indicator = nullptr;
};

TEST_F(PageIndicatorTest, TheDotOfThePageOnScreenIsLit)
{
    Indicator->SetPageCount(5);
    ASSERT_EQ(Indicator->Dots().size(), 5u);
    for (const eng::Ref<PageDot>& dot : Indicator->Dots()) {
        EXPECT_EQ(dot->Owner().Parent(), Row);
        EXPECT_EQ(dot->GetTransform().LocalPosition(), eng::Vec3(0.0f));
        EXPECT_TRUE(dot->Owner().ActiveSelf());
    }
    struct Case {
        int Page;
        int Lit;
    };
    // Page 7 is past the five dots and lights the last, index 4; page -2 lights the first. Going
    // from 7 to -2 also checks that the dot lit before is dimmed again.
    for (const Case c : {Case{0, 0}, Case{3, 3}, Case{4, 4}, Case{7, 4}, Case{-2, 0}}) {
        SCOPED_TRACE(c.Page);
        Indicator->UpdatePageDots(c.Page);
        for (std::size_t i = 0; i < 5; ++i) {
            const eng::Color& color = ColorOf(*Indicator->Dots()[i]);
            EXPECT_EQ(color.a, static_cast<int>(i) == c.Lit ? 1.0f : PageIndicator::DimAlpha) << "dot " << i;
            EXPECT_EQ(eng::Vec3(color), eng::Vec3(0.2f, 0.4f, 0.6f)) << "the dot keeps its colour";
        }
    }
}

TEST_F(PageIndicatorTest, DotsGoBackToThePoolAndAreReused)
{
    Indicator->SetPageCount(5);
    // A copy of the list, not a reference, so the original five dots can still be checked after
    // the indicator's own list has shrunk.
    const std::vector<eng::Ref<PageDot>> first = Indicator->Dots();
    Indicator->SetPageCount(3);
    ASSERT_EQ(Indicator->Dots().size(), 3u);
    EXPECT_EQ(DotsInScene(), 5u) << "three of the five came back";
    std::size_t off = 0;
    for (const eng::Ref<PageDot>& dot : first) {
        off += dot->Owner().ActiveSelf() ? 0 : 1;
    }
    // The scene still holds five dots and three are in use, so exactly two of the first five must
    // be off.
    EXPECT_EQ(off, 2u);

    // Discarding doesn't destroy the dots: the references taken earlier still reach them, now
    // switched off and no longer commissioned.
    Indicator->DiscardDots();
    EXPECT_TRUE(Indicator->Dots().empty());
    for (const eng::Ref<PageDot>& dot : first) {
        EXPECT_FALSE(dot->Owner().ActiveSelf());
        EXPECT_FALSE(dot->IsCommissioned());
    }
    Indicator->UpdatePageDots(1); // nothing to light
    Indicator->SetPageCount(0);
    EXPECT_TRUE(Indicator->Dots().empty());
    // Lighting a page without dots and asking for zero pages must both pass without logging an
    // error.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace sightrun::test
