#pragma once
// The screen manager's configuration: which template each screen type is created from.

#include "engine/data/Asset.h"
#include "engine/data/Template.h"
#include "ui/EScreenType.h"

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
}

namespace sightrun {

/// One entry: a screen type and the template whose root carries that screen's `BaseScreen`.
struct ScreenData {
    EScreenType ScreenType = EScreenType::MainMenuScreen;
    std::shared_ptr<eng::Template> ScreenPrefab;
};

class ScreensSettings : public eng::Asset {
public:
    /// Searched in order; the first entry of a type wins.
    std::vector<ScreenData> ScreensPrefabs;

    /// The first entry of `type`, or null when the list has none.
    const ScreenData* Find(EScreenType type) const;

    /// Also registers the `ScreenData` record and the `EScreenType` names.
    static const eng::AutoRegister Registration;
};

} // namespace sightrun
