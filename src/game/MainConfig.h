#pragma once
// The ordered list of level configurations. A configuration's position in the list is its index;
// the player's level numbers play the list in order, then configurations drawn from it.

#include "engine/data/Asset.h"
#include "game/LevelConfig.h"

#include <memory>
#include <vector>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class MainConfig : public eng::Asset {
public:
    /// The levels in play order; an entry whose file cannot be loaded is left out, with an error.
    std::vector<std::shared_ptr<LevelConfig>> LevelConfigs;

    /// The number of entries.
    int LevelCount() const { return static_cast<int>(LevelConfigs.size()); }
    /// The entry at `index`; null for an index outside the list.
    std::shared_ptr<LevelConfig> GetLevelConfigFromList(int index) const;

    static const eng::AutoRegister Registration;
};

} // namespace sightrun
