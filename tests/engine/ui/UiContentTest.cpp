/*
 * Loads one panel template from the test content, instantiates it in the world and compares the
 * fields of its interface components with the values expected from the content. The fixture points
 * the content root at the test's own folder before anything is loaded. Floats are compared
 * exactly, because a value must arrive in its field unchanged.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class UiContentTest : public UiFixture {
protected:
    void ResetStatics() override
    {
        // The inherited resets run first, so nothing they do to shared state can override the root
        // set here.
        UiFixture::ResetStatics();
        Content::SetRoot(SIGHTRUN_UI_TEST_CONTENT);
    }
};

// Every interface component and field written in content lands where the code reads it.
TEST_F(UiContentTest, InterfaceTreeIsBuiltFromContent)
{
    SceneObject* root = World().Instantiate(AssetDatabase::LoadTemplate("templates/Panel"));
    ASSERT_NE(root, nullptr);
    // A loading problem that is only logged would not stop the object from being built, so any
    // line of warning level or above fails the test and shows its text.
    for (const LogLine& line : LogLines) {
        EXPECT_LT(line.Level, LogLevel::Warning) << line.Text;
    }
    const auto* canvas = root->GetComponent<Canvas>();
    const auto* group = root->GetComponent<CanvasGroup>();
    const auto* events = root->GetComponent<EventSystem>();
    // The pointers are read directly below, so a missing component has to end the test here.
    ASSERT_TRUE(canvas && group && events);
    EXPECT_EQ(canvas->MatchMode, ScreenMatchMode::Expand);
    EXPECT_EQ(canvas->Match, 1.0f);
    EXPECT_EQ(canvas->SortOrder, 4);
    EXPECT_EQ(canvas->ReferenceResolution, Vec2(1080.0f, 1920.0f));
    EXPECT_EQ(group->Alpha, 0.5f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(group->BlocksRaycasts);
    EXPECT_EQ(events->DragThreshold, 20.0f);

    SceneObject& play = *root->Find("Play");
    const auto* rect = play.GetComponent<RectTransform>();
    EXPECT_EQ(rect->AnchorMin, Vec2(0.5f, 0.0f));
    EXPECT_EQ(rect->Pivot, Vec2(0.5f, 0.0f));
    // The pivot is at the bottom middle, so the position places the bottom edge: with both anchors
    // at one point, an element 160 tall spans 200 to 360 above it.
    EXPECT_EQ(rect->AnchoredPosition, Vec2(0.0f, 200.0f));
    EXPECT_EQ(rect->SizeDelta, Vec2(400.0f, 160.0f));
    const auto* image = play.GetComponent<Image>();
    EXPECT_EQ(image->GetColor(), Color(0.2f, 0.6f, 1.0f, 1.0f));
    EXPECT_EQ(image->Sprite(), "RoundedRect");
    EXPECT_EQ(image->GetImageType(), ImageType::Sliced);
    // The fill settings must be loaded even though the image type is Sliced, so reading them does
    // not depend on the type.
    EXPECT_EQ(image->GetFillMethod(), FillMethod::Radial360);
    EXPECT_EQ(image->FillAmount(), 0.5f);
    EXPECT_EQ(image->FillOrigin(), 2);
    EXPECT_FALSE(image->FillClockwise());
    EXPECT_FALSE(image->RaycastTarget);
    const auto* button = play.GetComponent<Button>();
    const auto* label = root->Find("Play/Label")->GetComponent<Text>();
    EXPECT_FALSE(button->Interactable);
    EXPECT_EQ(button->PressedColor, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(button->DisabledColor, Color(0.1f, 0.1f, 0.1f, 0.5f));
    // The target is the text on the child object, not the image beside the button. The reference
    // must lead to the very component in this instance of the tree, hence the pointer comparison.
    EXPECT_EQ(button->TargetGraphic.Get(), label);
    const auto* row = play.GetComponent<HorizontalLayoutGroup>();
    // Four different numbers, so that two sides swapped in loading would show.
    EXPECT_EQ(row->Padding, Vec4(1.0f, 2.0f, 3.0f, 4.0f));
    EXPECT_EQ(row->ChildAlignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(row->Spacing, 8.0f);
    EXPECT_TRUE(row->ChildControlWidth && row->ChildControlHeight);

    EXPECT_EQ(label->GetText(), "Play");
    EXPECT_EQ(label->FontSize, 60.0f);
    EXPECT_TRUE(label->Bold);
    EXPECT_EQ(label->Alignment, TextAnchor::LowerRight);
    EXPECT_FALSE(label->RichText);
    EXPECT_FALSE(label->WordWrap);
    EXPECT_EQ(label->LineSpacing, 1.5f);
    EXPECT_EQ(label->GetColor(), Color(1.0f, 1.0f, 1.0f, 0.5f));

    // The grid's spacing has a value per axis, unlike the single number of the row and the column.
    const auto* grid = root->Find("Grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->CellSize, Vec2(120.0f, 80.0f));
    EXPECT_EQ(grid->Spacing, Vec2(4.0f, 6.0f));
    EXPECT_EQ(grid->Constraint, GridConstraint::FixedRowCount);
    EXPECT_EQ(grid->ConstraintCount, 3);
    EXPECT_EQ(root->Find("Column")->GetComponent<VerticalLayoutGroup>()->Spacing, 2.0f);
}

} // namespace
} // namespace eng::test
