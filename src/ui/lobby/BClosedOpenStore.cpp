/*
 * Shows and hides the panel through its opacity group, without switching the object off. Awake
 * publishes the panel and its group in the statics, Start then hides it, and Show and Hide both
 * work through the static group.
 */
#include "ui/lobby/BClosedOpenStore.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CanvasGroup.h"
#include "utility/SceneExt.h"

namespace sightrun {
namespace {

// Opacity and input change together, so that the hidden panel does not catch clicks meant for what
// lies behind it.
void SetPanelGroup(float alpha, bool on)
{
    if (eng::CanvasGroup* group = BClosedOpenStore::Group.Get()) {
        group->Alpha = alpha;
        group->BlocksRaycasts = on;
        group->Interactable = on;
    }
}

} // namespace

const eng::AutoRegister BClosedOpenStore::Registration([] { eng::Register<BClosedOpenStore>("BClosedOpenStore"); });

void BClosedOpenStore::ResetStatics()
{
    Instance.Reset();
    Group.Reset();
}

void BClosedOpenStore::Awake()
{
    Instance = this;
    Group = GetComponent<eng::CanvasGroup>();
    if (!Group) {
        eng::Log::Warning("{}no opacity group on the panel", SceneExt::ComponentName(*this));
    }
}

void BClosedOpenStore::Show()
{
    SetPanelGroup(1.0f, true);
}

void BClosedOpenStore::Hide()
{
    SetPanelGroup(0.0f, false);
}

} // namespace sightrun
