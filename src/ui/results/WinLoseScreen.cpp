/*
 * Shows or hides a win/lose panel through its canvas group, leaving the panel's own object active.
 * The panel and group handles are static and filled in `Awake`; until then, or after
 * `ResetStatics`, showing and hiding do nothing.
 */
#include "ui/results/WinLoseScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"

namespace sightrun {

const eng::AutoRegister WinLoseScreen::Registration([] {
    eng::Register<WinLoseScreen>("WinLoseScreen")
        .Field("LevelCompleted", &WinLoseScreen::LevelCompleted)
        .Field("LevelFailed", &WinLoseScreen::LevelFailed);
});

void WinLoseScreen::Awake()
{
    // If several panels wake, the last one takes over both handles.
    _instance = this;
    _group = GetComponent<eng::CanvasGroup>();
}

void WinLoseScreen::Start()
{
    Hide();
}

void WinLoseScreen::Show(bool win)
{
    if (eng::CanvasGroup* group = _group.Get()) {
        group->Alpha = 1.0f;
        group->BlocksRaycasts = true;
        group->Interactable = true;
    }
    // Exactly one outcome is on: `Show(true)` turns `LevelCompleted` on and `LevelFailed` off.
    if (WinLoseScreen* panel = _instance.Get()) {
        if (eng::SceneObject* won = panel->LevelCompleted.Get()) {
            won->SetActive(win);
        }
        if (eng::SceneObject* lost = panel->LevelFailed.Get()) {
            lost->SetActive(!win);
        }
    }
}

void WinLoseScreen::Hide()
{
    if (eng::CanvasGroup* group = _group.Get()) {
        group->Alpha = 0.0f;
        group->BlocksRaycasts = false;
        group->Interactable = false;
    }
}

void WinLoseScreen::ResetStatics()
{
    _instance.Reset();
    _group.Reset();
}

} // namespace sightrun
