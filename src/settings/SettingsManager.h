#pragma once
// Publishes the three settings assets through `Settings` and builds their lookups at creation.
// It belongs in the first loaded scene: readers read at their first frame or later and rely on
// it having been created before.

#include "engine/core/Component.h"
#include "settings/GameSettings.h"
#include "settings/MonetizationSettings.h"
#include "settings/UISettings.h"

#include <memory>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class SettingsManager : public eng::Component {
public:
    /// The three assets, set in the scene; a missing one is logged and left unpublished.
    std::shared_ptr<sightrun::GameSettings> GameSettings;
    std::shared_ptr<sightrun::UISettings> UISettings;
    std::shared_ptr<sightrun::MonetizationSettings> MonetizationSettings;

    /// True once a manager has published the groups.
    static inline bool IsReady = false;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
};

} // namespace sightrun
