/*
 * Publishes the groups assigned in the scene through the static pointers of `Settings`, then has
 * each assigned group build its key lookup, and raises the ready flag last.
 */
#include "settings/SettingsManager.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "settings/Settings.h"
#include "utility/SceneExt.h"

namespace sightrun {
namespace {

// A group that was not assigned is named in the log and skipped; its readers then see null.
void Push(SettingsRemoteAdapter* group, const char* field, const SettingsManager& manager)
{
    if (group == nullptr) {
        eng::Log::Error("{}{} not assigned", SceneExt::ComponentName(manager), field);
        return;
    }
    group->PushLocalDefaults();
}

} // namespace

const eng::AutoRegister SettingsManager::Registration([] {
    eng::Register<SettingsManager>("SettingsManager")
        .Field("GameSettings", &SettingsManager::GameSettings)
        .Field("UISettings", &SettingsManager::UISettings)
        .Field("MonetizationSettings", &SettingsManager::MonetizationSettings);
});

void SettingsManager::Awake()
{
    // Ownership is shared with `Settings`; a null group is copied too, replacing whatever an
    // earlier manager published.
    Settings::GameSettings = GameSettings;
    Settings::UISettings = UISettings;
    Settings::MonetizationSettings = MonetizationSettings;
    Push(GameSettings.get(), "GameSettings", *this);
    Push(UISettings.get(), "UISettings", *this);
    Push(MonetizationSettings.get(), "MonetizationSettings", *this);
    // Raised even when a group was missing, so it does not spare readers their null check.
    IsReady = true;
}

} // namespace sightrun
