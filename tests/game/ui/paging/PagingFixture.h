#pragma once
// A paged list on a half-size screen: the canvas lays out 1024 x 2048 units on 512 x 1024 pixels
// (two units a pixel), a 1000 x 400 viewport sits in its middle, and the list shows `Pages` pages
// of `PageWidth` units (1000 unless a test reloads the list with another), so at rest exactly one
// page fills the viewport, centred on the canvas.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiStatics.h"
#include "tests/game/GameFixture.h"
#include "ui/GameUI.h"

#include <memory>
#include <string>

namespace sightrun::test {

class PagingFixture : public GameFixture, public eng::IScrollListDataSource {
protected:
    static constexpr eng::IVec2 Screen{512, 1024};

    PagingFixture()
    {
        eng::Content::SetRoot(SIGHTRUN_PAGING_TEST_CONTENT);
        Platform.SetScreenSize(Screen);
        eng::Ui::SetScreenSize(Screen);
        GameScene->CreateObject("EventSystem").AddComponent<eng::EventSystem>();
        CanvasObject = &GameScene->CreateObject("Canvas");
        CanvasObject->AddComponent<eng::Canvas>().ReferenceResolution = eng::Vec2(1024.0f, 2048.0f);
        GameUI::CanvasTrm = &CanvasObject->GetTransform();
    }
    ~PagingFixture() override
    {
        if (eng::ScrollList* list = List.Get()) {
            list->SetDataSource(nullptr); // the fixture goes before the world
        }
    }

    /// The viewport (switched off, so its components can be filled before they wake) with its
    /// scroll view and content.
    eng::ScrollRect& MakeScrollView()
    {
        Viewport = &Element(*CanvasObject, "Viewport", eng::Vec2(0.5f), eng::Vec2(1000.0f, 400.0f));
        Viewport->Owner().SetActive(false);
        Viewport->Owner().AddComponent<eng::Image>();
        ContentRect = &Element(Viewport->Owner(), "Content", eng::Vec2(0.0f, 0.5f), eng::Vec2(1000.0f, 400.0f));
        auto& view = Viewport->Owner().AddComponent<eng::ScrollRect>();
        view.Content = ContentRect;
        return view;
    }

    /// The scroll view with a list of `Pages` pages on it, loaded at its first page.
    eng::ScrollList& MakeList()
    {
        MakeScrollView();
        auto& list = Viewport->Owner().AddComponent<eng::ScrollList>();
        list.SetDataSource(this);
        List = &list;
        PageTemplate = eng::AssetDatabase::LoadTemplate("templates/Page");
        Viewport->Owner().SetActive(true);
        list.ReloadData();
        return list;
    }

    /// A child of `parent` with anchors and pivot at `anchor`.
    static eng::RectTransform& Element(eng::SceneObject& parent, std::string name, eng::Vec2 anchor, eng::Vec2 size)
    {
        auto& rect = parent.CreateChild(std::move(name)).AddComponent<eng::RectTransform>();
        rect.AnchorMin = rect.AnchorMax = rect.Pivot = anchor;
        rect.SizeDelta = size;
        return rect;
    }

    /// Screen pixels from the canvas's centre to the centre of `cell`.
    static float OffsetFromCentre(const eng::ScrollCellView& cell)
    {
        const auto* rect = cell.Owner().GetComponent<eng::RectTransform>();
        return rect->ScreenRect().Center().x - static_cast<float>(Screen.x) * 0.5f;
    }

    int GetNumberOfCells(eng::ScrollList& /*list*/) override { return Pages; }
    float GetCellViewSize(eng::ScrollList& /*list*/, int /*dataIndex*/) override { return PageWidth; }
    eng::ScrollCellView* GetCellView(eng::ScrollList& list, int /*dataIndex*/, int /*cellIndex*/) override
    {
        return list.GetCellView(PageTemplate);
    }

    int Pages = 5;
    float PageWidth = 1000.0f;
    std::shared_ptr<eng::Template> PageTemplate;
    eng::Ref<eng::ScrollList> List;
    eng::SceneObject* CanvasObject = nullptr;
    eng::RectTransform* Viewport = nullptr;
    eng::RectTransform* ContentRect = nullptr;
};

} // namespace sightrun::test
