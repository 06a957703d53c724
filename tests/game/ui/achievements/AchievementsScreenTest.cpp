// The achievements screen as shipped, opened over the real main scene: how the level list becomes
// pages of nine pictures (blanks at the end, three leaning columns), which levels count, the
// highlight of a newly reached landmark from the finish to the screen's close, and the progress.

#include "tests/game/ui/lobby/LobbyFixture.h"

#include "core/AchievementData.h"
#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"
#include "ui/achievements/AchievementCellView.h"
#include "ui/achievements/AchievementGroupView.h"
#include "ui/achievements/AchievementsScreen.h"
#include "ui/paging/PageIndicator.h"

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

class AchievementsScreenTest : public LobbyFixture {
protected:
    /// `count` levels with a landmark each, except those in `off`, which keep their achievement
    /// asset but have the landmark switched off. Their achievements are "A0", "A1", ...
    std::shared_ptr<MainConfig> Levels(int count, const std::set<int>& off = {})
    {
        auto config = std::make_shared<MainConfig>();
        for (int i = 0; i < count; ++i) {
            auto level = std::make_shared<LevelConfig>();
            level->Id = "Level" + std::to_string(i);
            level->AttractionParameters.Use = off.count(i) == 0;
            level->AttractionParameters.AchievementData =
                std::make_shared<AchievementData>("A" + std::to_string(i), "Tower", "Tower_Locked");
            config->LevelConfigs.push_back(std::move(level));
        }
        return config;
    }

    /// The game at its lobby with `levels` as the level list (the shipped one when null).
    void StartWith(std::shared_ptr<MainConfig> levels)
    {
        StartGame();
        if (levels) {
            GameManager::Instance->SetMainConfig(std::move(levels));
        }
    }

    AchievementsScreen& Open()
    {
        auto* screen = dynamic_cast<AchievementsScreen*>(UIManager::ShowScreen(EScreenType::AchievementScreen));
        EXPECT_NE(screen, nullptr);
        Step();
        return *screen;
    }

    static eng::ScrollList& List(const AchievementsScreen& screen) { return *screen.Scroller(); }

    /// Scrolls so that page `index` rests on screen and returns its view.
    AchievementGroupView* ShowPage(AchievementsScreen& screen, int index)
    {
        List(screen).SetScrollPosition(static_cast<float>(index) * screen.GetCellViewSize(List(screen), index));
        Step(30);
        return dynamic_cast<AchievementGroupView*>(List(screen).GetCellViewAtDataIndex(index));
    }

    /// The names of the pictures in `column` of `page`, top to bottom.
    static std::vector<std::string> Column(const AchievementGroupView& page, std::string_view column)
    {
        std::vector<std::string> names;
        const eng::SceneObject& root = Child(page.Owner(), std::string("Grid/") + std::string(column));
        for (std::size_t i = 0; i < root.ChildCount(); ++i) {
            if (root.Child(i).ActiveSelf()) {
                names.push_back(root.Child(i).Name());
            }
        }
        return names;
    }

    /// The picture's lean in degrees, counter-clockwise positive.
    static float Tilt(const AchievementCellView& cell)
    {
        const float z = eng::EulerFromQuat(cell.GetTransform().LocalRotation()).z;
        return z > 180.0f ? z - 360.0f : z;
    }

    /// The picture's object in the page on screen, by its name.
    static AchievementCellView* Picture(const AchievementsScreen& screen, std::string_view id)
    {
        for (const eng::Ref<eng::ScrollCellView>& cell : List(screen).ActiveCellViews()) {
            if (const auto* page = dynamic_cast<const AchievementGroupView*>(cell.Get())) {
                for (const eng::Ref<AchievementCellView>& picture : page->Cells()) {
                    if (picture && picture->Data() != nullptr && picture->Data()->Id() == id) {
                        return picture.Get();
                    }
                }
            }
        }
        return nullptr;
    }

    static std::string Label(const AchievementsScreen& screen, std::string_view path)
    {
        return Part<eng::Text>(screen.Owner(), path).GetText();
    }
};

struct PagesCase {
    int Achievements;
    int Pages;
};

class AchievementPagesTest : public AchievementsScreenTest, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(AchievementPagesTest, NineAPageInThreeLeaningColumnsWithBlanksAfterTheLast)
{
    const PagesCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(Levels(c.Achievements)));
    AchievementsScreen& screen = Open();
    ASSERT_EQ(screen.ScrollData().size(), static_cast<std::size_t>(c.Pages));
    const auto& dots = Part<PageIndicator>(screen.Owner(), "Dots").Dots();
    ASSERT_EQ(dots.size(), static_cast<std::size_t>(c.Pages));

    const std::string blank = screen.BlankAchievementData()->Id();
    for (int p = 0; p < c.Pages; ++p) {
        const AchievementGroupView* page = ShowPage(screen, p);
        ASSERT_NE(page, nullptr) << "page " << p;
        EXPECT_EQ(page->Owner().Name(), "Page" + std::to_string(p + 1));
        // Slot j shows achievement 9p + j, or the blank past the last one.
        std::vector<std::string> slots;
        for (int j = 0; j < 9; ++j) {
            const int k = p * 9 + j;
            slots.push_back(k < c.Achievements ? "A" + std::to_string(k) : blank);
        }
        EXPECT_EQ(Column(*page, "Left"), (std::vector<std::string>{slots[0], slots[3], slots[6]})) << "page " << p;
        EXPECT_EQ(Column(*page, "Middle"), (std::vector<std::string>{slots[1], slots[4], slots[7]})) << "page " << p;
        EXPECT_EQ(Column(*page, "Right"), (std::vector<std::string>{slots[2], slots[5], slots[8]})) << "page " << p;
        ASSERT_EQ(page->Cells().size(), 9u);
        for (int j = 0; j < 9; ++j) {
            const AchievementCellView& cell = *page->Cells()[static_cast<std::size_t>(j)];
            const float expected = j % 3 == 0 ? 10.0f : j % 3 == 1 ? 0.0f : -10.0f;
            EXPECT_NEAR(Tilt(cell), expected, 0.01f) << "page " << p << " slot " << j;
            const bool isBlank = cell.Data() == screen.BlankAchievementData().get();
            EXPECT_EQ(isBlank, p * 9 + j >= c.Achievements) << "page " << p << " slot " << j;
            EXPECT_EQ(cell.Picture()->Sprite(), isBlank ? "LandmarkBlank" : "Tower_Locked");
        }
        for (int d = 0; d < c.Pages; ++d) {
            EXPECT_EQ(dots[static_cast<std::size_t>(d)]->Owner().GetComponent<eng::Image>()->GetColor().a,
                      d == p ? 1.0f : PageIndicator::DimAlpha)
                << "dot " << d << " with page " << p << " on screen";
        }
    }
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

INSTANTIATE_TEST_SUITE_P(Counts, AchievementPagesTest,
                         ::testing::Values(PagesCase{9, 1}, PagesCase{10, 2}, PagesCase{23, 3}));

struct DragCase {
    const char* Name;
    eng::IVec2 Window;
    int FromPage;
    float PixelsPerFrame; ///< negative: towards the later pages
    int Frames;
    int HoldFrames; ///< frames the finger rests before it lifts, so the list does not glide on
    int RestPage;
};

class AchievementDragTest : public AchievementsScreenTest, public ::testing::WithParamInterface<DragCase> {};

// Wherever a drag or a fling lets go, the list comes to rest with one page exactly in the middle
// of the screen, and that page's dot is lit: the page nearest the middle when the list stops.
TEST_P(AchievementDragTest, TheListComesToRestOnTheNearestPageWithItsDotLit)
{
    const DragCase& c = GetParam();
    Platform.SetScreenSize(c.Window);
    ASSERT_NO_FATAL_FAILURE(StartWith(Levels(24)));
    AchievementsScreen& screen = Open();
    ShowPage(screen, c.FromPage);
    // From the side the drag moves away from, at the height of the pages' middle row.
    const float x = c.PixelsPerFrame < 0.0f ? static_cast<float>(c.Window.x) - 20.0f : 20.0f;
    const eng::Vec2 from(x, static_cast<float>(c.Window.y) * 0.5f);
    Platform.PressTouch(from);
    Step();
    for (int i = 1; i <= c.Frames; ++i) {
        Platform.MoveTouch(from + eng::Vec2(c.PixelsPerFrame * static_cast<float>(i), 0.0f));
        Step();
    }
    Step(c.HoldFrames);
    Platform.ReleaseTouch();
    StepSeconds(5.0f);

    const float page = screen.GetCellViewSize(List(screen), 0);
    EXPECT_NEAR(List(screen).ScrollPosition(), static_cast<float>(c.RestPage) * page, 1.0f) << c.Name;
    const auto& dots = Part<PageIndicator>(screen.Owner(), "Dots").Dots();
    ASSERT_EQ(dots.size(), 3u);
    for (int d = 0; d < 3; ++d) {
        EXPECT_EQ(dots[static_cast<std::size_t>(d)]->Owner().GetComponent<eng::Image>()->GetColor().a,
                  d == c.RestPage ? 1.0f : PageIndicator::DimAlpha)
            << c.Name << ": dot " << d;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drags, AchievementDragTest,
    ::testing::Values(DragCase{"a short drag", {540, 960}, 0, -10.0f, 8, 20, 0},
                      DragCase{"a drag past half a page", {540, 960}, 0, -25.0f, 20, 20, 1},
                      DragCase{"a fling past the last page", {540, 960}, 1, -80.0f, 6, 0, 2},
                      DragCase{"a drag past half a page on a wide window", {960, 540}, 0, -10.0f, 20, 20, 1},
                      DragCase{"a fling past the last page on a wide window", {960, 540}, 1, -80.0f, 6, 0, 2}),
    [](const ::testing::TestParamInfo<DragCase>& info) {
        // "a short drag" -> "AShortDrag"
        std::string name;
        bool upper = true;
        for (const char* at = info.param.Name; *at != '\0'; ++at) {
            const auto letter = static_cast<unsigned char>(*at);
            if (std::isalnum(letter) == 0) {
                upper = true;
                continue;
            }
            name += static_cast<char>(upper ? std::toupper(letter) : letter);
            upper = false;
        }
        return name;
    });

TEST_F(AchievementsScreenTest, ALevelWhoseLandmarkIsOffAddsNoAchievement)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Levels(4, {1, 2})));
    std::vector<std::string> ids;
    for (const auto& data : AchievementsScreen::AllAchievements()) {
        ids.push_back(data->Id());
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"A0", "A3"}));

    AchievementsScreen& screen = Open();
    ASSERT_EQ(screen.ScrollData().size(), 1u);
    const auto& slots = screen.ScrollData()[0].AchievementDatas;
    EXPECT_EQ(slots[0]->Id(), "A0");
    EXPECT_EQ(slots[1]->Id(), "A3");
    EXPECT_EQ(slots[2].get(), screen.BlankAchievementData().get());
    EXPECT_EQ(Label(screen, "Progress/Max"), "2");
}

// The game flow unlocks the level's achievement at the finish; the screen was already made by
// then, so only a redraw at the next show can highlight it.
TEST_F(AchievementsScreenTest, ALandmarkReachedInPlayIsHighlightedUntilTheScreenCloses)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(nullptr));
    const std::string first = AchievementsScreen::AllAchievements().at(0)->Id();
    const std::string second = AchievementsScreen::AllAchievements().at(1)->Id();
    eng::SceneObject& lobby = UIManager::TopScreen()->Owner();
    TapOn(Child(lobby, "Bottom/Achievements"));
    auto* screen = dynamic_cast<AchievementsScreen*>(UIManager::TopScreen());
    ASSERT_NE(screen, nullptr) << "AWARDS opens the achievements screen";
    ASSERT_NE(Picture(*screen, first), nullptr);
    EXPECT_FALSE(Picture(*screen, first)->IsHighlighted());
    TapOn(Child(screen->Owner(), "Back"));
    ASSERT_EQ(UIManager::TopScreen(), lobby.GetComponent<BaseScreen>()) << "the back button returns to the lobby";

    PlayerController::StateChanged.Fire(State::Finish);
    Step();
    ASSERT_TRUE(GameValues::IsAchievementUnlocked(first)) << "the finish unlocked the first level's landmark";
    ASSERT_TRUE(GameValues::HasNewAchievementItems());

    UIManager::ShowScreen(EScreenType::AchievementScreen);
    Step();
    const AchievementCellView* reached = Picture(*screen, first);
    ASSERT_NE(reached, nullptr);
    EXPECT_TRUE(reached->IsHighlighted());
    EXPECT_TRUE(Child(reached->Owner(), "Highlight").ActiveInHierarchy());
    EXPECT_EQ(reached->Picture()->Sprite(), reached->Data()->UnlockedSprite());
    EXPECT_FALSE(Picture(*screen, second)->IsHighlighted());
    EXPECT_EQ(Picture(*screen, second)->Picture()->Sprite(), Picture(*screen, second)->Data()->LockedSprite());

    TapOn(Child(screen->Owner(), "Back"));
    EXPECT_FALSE(GameValues::HasNewAchievementItems()) << "closing clears the lobby's badge";
    EXPECT_FALSE(Child(lobby, "Bottom/Achievements/Badge").ActiveSelf());

    UIManager::ShowScreen(EScreenType::AchievementScreen);
    Step();
    ASSERT_NE(Picture(*screen, first), nullptr);
    EXPECT_FALSE(Picture(*screen, first)->IsHighlighted());
    EXPECT_EQ(Picture(*screen, first)->Picture()->Sprite(), Picture(*screen, first)->Data()->UnlockedSprite());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(AchievementsScreenTest, TheProgressCountsTheUnlockedAmongAllAtEachShow)
{
    auto levels = Levels(12);
    const auto config = levels;
    ASSERT_NO_FATAL_FAILURE(StartWith(std::move(levels)));
    AchievementsScreen& screen = Open();
    EXPECT_EQ(Label(screen, "Progress/Current"), "0");
    EXPECT_EQ(Label(screen, "Progress/Max"), "12");
    UIManager::GoBack();

    for (int i : {0, 3, 7, 11}) {
        GameValues::UnlockAchievement(
            *config->LevelConfigs[static_cast<std::size_t>(i)]->AttractionParameters.AchievementData);
    }
    Open();
    EXPECT_EQ(Label(screen, "Progress/Current"), "4");
    EXPECT_EQ(Label(screen, "Progress/Max"), "12");
}

} // namespace
} // namespace sightrun::test
