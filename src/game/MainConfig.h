#pragma once
// The ordered list of level configurations. A configuration's position in the list is its index;
// the player's level numbers play the list in order, then configurations drawn from it.

#include "engine/data/Asset.h"
#include "game/LevelConfig.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class AutoRegister;
}

namespace sightrun {

/// One entry of the level list as content writes it: {"asset": "assets/levels/configs/<Id>"}.
struct LevelListEntry {
    std::string Asset;
};

class MainConfig : public eng::Asset {
public:
    /// The levels in play order. Filled in code, or from the content file's entries when the list
    /// is first read through `LevelCount` or `GetLevelConfigFromList`: an entry whose file cannot
    /// be loaded is left out with an error naming the list's file and the entry, and the other
    /// levels keep their order.
    mutable std::vector<std::shared_ptr<LevelConfig>> LevelConfigs;

    /// The number of entries.
    int LevelCount() const;
    /// The entry at `index`; null for an index outside the list.
    std::shared_ptr<LevelConfig> GetLevelConfigFromList(int index) const;

    /// Content key "LevelConfigs": the entries, read as paths so that one missing file costs only
    /// its own entry (a list of asset references is refused as a whole by the loader).
    static const eng::AutoRegister Registration;

private:
    void LoadWrittenEntries() const;

    // The entries the content file wrote, loaded into `LevelConfigs` on first read. An asset is
    // shared and never copied, so filling it from a reading call changes nothing its readers see.
    mutable std::vector<LevelListEntry> _written;
};

} // namespace sightrun
