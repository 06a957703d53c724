/*
 * Registers the level list and looks up its entries by index.
 */
#include "game/MainConfig.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister MainConfig::Registration([] {
    eng::Register<MainConfig>("MainConfig").Field("LevelConfigs", &MainConfig::LevelConfigs);
});

std::shared_ptr<LevelConfig> MainConfig::GetLevelConfigFromList(int index) const
{
    // With three entries, index 2 gives the last one, while 3 and -1 give null.
    if (index < 0 || index >= LevelCount()) {
        return nullptr;
    }
    return LevelConfigs[static_cast<std::size_t>(index)];
}

} // namespace sightrun
