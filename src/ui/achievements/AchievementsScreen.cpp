/*
 * Cuts the game's achievements into pages and serves them to a scroll list. Awake gathers the
 * achievements, connects the list and has PopulateCellView build the pages; the list then asks
 * back through GetNumberOfCells, GetCellViewSize and GetCellView, and each page view fills itself
 * from the page data. Scrolling moves the lit page dot. Show reloads the list to bring the
 * pictures up to date, and Hide clears the new marks.
 */
#include "ui/achievements/AchievementsScreen.h"

#include "core/AchievementData.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "game/LevelConfig.h"
#include "game/MainConfig.h"
#include "ui/achievements/AchievementGroupView.h"
#include "ui/paging/PageIndicator.h"
#include "utility/SceneExt.h"

#include <algorithm>
#include <string>

namespace sightrun {

// Content refers to fields by these strings and not by the member names: blankAchievementData has
// no leading underscore, unlike its member.
const eng::AutoRegister AchievementsScreen::Registration([] {
    eng::Register<AchievementsScreen>("AchievementsScreen")
        .Base<BaseScreen>()
        .Field("_achievementGroupPrefab", &AchievementsScreen::_achievementGroupPrefab)
        .Field("_scroller", &AchievementsScreen::_scroller)
        .Field("_itemsPerCell", &AchievementsScreen::_itemsPerCell, {1, 1000})
        .Field("_cellSize", &AchievementsScreen::_cellSize, {1, 100000})
        .Field("_pageIndicator", &AchievementsScreen::_pageIndicator)
        .Field("blankAchievementData", &AchievementsScreen::_blankAchievementData);
});

// Null levels are skipped. Two levels that share one achievement asset add it twice, so this
// counts levels and not distinct assets.
std::vector<std::shared_ptr<AchievementData>> AchievementsScreen::AllAchievements()
{
    std::vector<std::shared_ptr<AchievementData>> all;
    const GameManager* manager = GameManager::Instance.Get();
    if (manager == nullptr || !manager->MainConfig()) {
        return all;
    }
    for (const std::shared_ptr<LevelConfig>& level : manager->MainConfig()->LevelConfigs) {
        // A landmark without an achievement asset unlocks nothing and has no picture to show.
        if (level && level->AttractionParameters.Use && level->AttractionParameters.AchievementData) {
            all.push_back(level->AttractionParameters.AchievementData);
        }
    }
    return all;
}

void AchievementsScreen::Awake()
{
    // Gathered before PopulateCellView, which cuts the pages from this copy; Show does not read
    // the level list again.
    _achievements = AllAchievements();
    eng::ScrollList* list = _scroller.Get();
    if (list == nullptr) {
        SceneExt::ComponentNotAssigned(*this);
    } else {
        list->SetDataSource(this);
        list->Scrolled.Subscribe(*this, [this](eng::ScrollList& scrolled, eng::Vec2 /*value*/, float position) {
            ScrollerScrolled(scrolled, position);
        });
        // The list's set-up runs here so that it is done before PopulateCellView reloads the list,
        // whichever of the two objects would wake first.
        list->RunAwake();
    }
    // Runs without a list too, so the pages and dots are still built.
    PopulateCellView();
}

// The list is released only while it still points at this screen, so a data source set by another
// owner since then is kept.
void AchievementsScreen::OnDestroy()
{
    // The list may outlive the screen within the frame that destroys both.
    if (eng::ScrollList* list = _scroller.Get(); list != nullptr && list->DataSource() == this) {
        list->SetDataSource(nullptr);
    }
}

void AchievementsScreen::PopulateCellView()
{
    // A page size below 1 counts as 1, which keeps the divisions below from dividing by zero.
    const auto perPage = static_cast<std::size_t>(std::max(_itemsPerCell, 1));
    const std::size_t count = _achievements.size();
    // Rounds up: 20 achievements at 9 per page give 20 / 9 = 2 full pages and a remainder of 2, so
    // 3 pages; 18 give exactly 2.
    const std::size_t pages = count / perPage + (count % perPage != 0 ? 1 : 0);
    _scrollData.clear();
    // The blank is needed only for a part-filled last page, so a count that divides evenly gives
    // no warning.
    if (count % perPage != 0 && !_blankAchievementData) {
        eng::Log::Warning("{}blankAchievementData not assigned; the last page keeps its empty slots empty",
                          SceneExt::ComponentName(*this));
    }
    for (std::size_t page = 0; page < pages; ++page) {
        AchievementsScrollData& data = _scrollData.emplace_back();
        for (std::size_t slot = 0; slot < perPage; ++slot) {
            // With 20 achievements at 9 per page, page 2 slot 1 is k = 19, the last achievement,
            // and slots 2 to 8 are k = 20 to 26 and take the blank.
            const std::size_t k = page * perPage + slot;
            data.AchievementDatas.push_back(k < count ? _achievements[k] : _blankAchievementData);
        }
    }
    // Reloaded only once the pages are complete, since the list's questions are answered from
    // them.
    if (eng::ScrollList* list = _scroller.Get()) {
        list->ReloadData(0.0f);
    }
    if (PageIndicator* indicator = _pageIndicator.Get()) {
        indicator->SetPageCount(static_cast<int>(_scrollData.size()));
        indicator->UpdatePageDots(0);
    }
}

void AchievementsScreen::Show()
{
    BaseScreen::Show();
    if (eng::ScrollList* list = _scroller.Get()) {
        list->ReloadData(0.0f);
    }
}

void AchievementsScreen::Hide()
{
    BaseScreen::Hide();
    // Cleared on closing and not on opening, because a page's highlights are read when its view is
    // filled, which can happen at any time while the screen is open.
    GameValues::SetHasNewAchievementItems(false);
}

int AchievementsScreen::GetNumberOfCells(eng::ScrollList& /*list*/)
{
    return static_cast<int>(_scrollData.size());
}

float AchievementsScreen::GetCellViewSize(eng::ScrollList& /*list*/, int /*dataIndex*/)
{
    return static_cast<float>(_cellSize);
}

eng::ScrollCellView* AchievementsScreen::GetCellView(eng::ScrollList& list, int dataIndex, int /*cellIndex*/)
{
    // The cast gives null both when the list returns no view and when the view is of another type;
    // either way the list gets null.
    auto* view = dynamic_cast<AchievementGroupView*>(list.GetCellView(_achievementGroupPrefab));
    if (view == nullptr) {
        eng::Log::Error("{}_achievementGroupPrefab has no AchievementGroupView on its root",
                        SceneExt::ComponentName(*this));
        return nullptr;
    }
    if (dataIndex >= 0 && dataIndex < static_cast<int>(_scrollData.size())) {
        view->SetData(_scrollData[static_cast<std::size_t>(dataIndex)]);
        // Page views are reused for any page; named by the page they show ("Page1" first), a
        // script finds a picture by its page and achievement whichever view drew it.
        std::string name = "Page" + std::to_string(dataIndex + 1);
        if (view->Owner().Name() != name) {
            view->Owner().SetName(std::move(name));
        }
    }
    return view;
}

void AchievementsScreen::ScrollerScrolled(eng::ScrollList& list, float scrollPosition)
{
    // The page on screen is the one under the middle of the viewport: a page at rest starts
    // exactly at the scroll position, on the boundary with the page before it.
    const eng::ScrollRect* view = list.ScrollView();
    // For pages 900 wide without gaps in a viewport of 900, the second page rests at 900; its
    // middle is 900 + 450 = 1350, well inside the page's span of 900 to 1800.
    const float middle = scrollPosition + (view != nullptr ? view->ViewportSize().x * 0.5f : 0.0f);
    const int index = list.GetCellViewIndexAtPosition(middle);
    const eng::ScrollCellView* cell = index >= 0 ? list.GetCellViewAtDataIndex(index) : nullptr;
    // A position with no page, or a page with no view at present, leaves the dots as they were.
    if (cell == nullptr) {
        return;
    }
    if (PageIndicator* indicator = _pageIndicator.Get()) {
        indicator->UpdatePageDots(cell->CellIndex());
    }
}

} // namespace sightrun
