#pragma once
// The achievements screen: every achievement of the game (one per level whose finish shows a
// landmark, in level order) as pages of `_itemsPerCell` pictures in a sideways list that snaps to
// a page, with one dot per page. The last page is filled up with the blank achievement.
//
// The pages are cut once, when the screen is created; every show starts on the first page and
// draws each picture as the player record has it now. Closing the screen clears the record's new
// achievements, so their highlights and the lobby's badge go out for good. Page views are named
// after the page they show ("Page1", "Page2", ...) and pictures after their achievement's id, so
// that a script can find a picture.

#include "engine/core/Object.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h" // ScrollList.h needs it complete
#include "ui/BaseScreen.h"
#include "ui/achievements/AchievementsScrollData.h"

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
class Template;
} // namespace eng

namespace sightrun {

class AchievementData;
class PageIndicator;

class AchievementsScreen : public BaseScreen, public eng::IScrollListDataSource {
public:
    /// A new list of the achievements of the levels of `GameManager::Instance`'s level list whose
    /// landmark is in use, in level order (a level without an achievement asset adds none); empty
    /// without a game manager or level list.
    static std::vector<std::shared_ptr<AchievementData>> AllAchievements();

    /// Cuts the achievements into pages (the last filled up with the blank), reloads the list on
    /// the first page and gives the page indicator one dot per page, the first lit.
    void PopulateCellView();

    /// The base show, then the list reloaded on the first page (every picture drawn afresh).
    void Show() override;
    /// The base hide, then the player record's new achievements cleared.
    void Hide() override;

    /// The pages, in order.
    const std::vector<AchievementsScrollData>& ScrollData() const { return _scrollData; }
    /// The achievement of the empty slots of the last page.
    const std::shared_ptr<AchievementData>& BlankAchievementData() const { return _blankAchievementData; }
    eng::ScrollList* Scroller() const { return _scroller.Get(); }

    // IScrollListDataSource
    int GetNumberOfCells(eng::ScrollList& list) override;
    float GetCellViewSize(eng::ScrollList& list, int dataIndex) override;
    eng::ScrollCellView* GetCellView(eng::ScrollList& list, int dataIndex, int cellIndex) override;

    static const eng::AutoRegister Registration;

protected:
    /// Gathers the achievements, becomes the list's data source and follows its scroll, runs the
    /// list's set-up and builds the pages.
    void Awake() override;
    void OnDestroy() override;

private:
    /// Lights the dot of the page in the middle of the viewport.
    void ScrollerScrolled(eng::ScrollList& list, float scrollPosition);

    // Content fields, in the order they are registered.
    std::shared_ptr<eng::Template> _achievementGroupPrefab;
    eng::Ref<eng::ScrollList> _scroller;
    int _itemsPerCell = 9;
    int _cellSize = 900;
    eng::Ref<PageIndicator> _pageIndicator;
    std::shared_ptr<AchievementData> _blankAchievementData;

    std::vector<std::shared_ptr<AchievementData>> _achievements;
    std::vector<AchievementsScrollData> _scrollData;
};

} // namespace sightrun
