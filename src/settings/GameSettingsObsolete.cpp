/*
 * Binds five content keys to the private switches of the component and publishes each instance as
 * it is created, so the one created last replaces any earlier one for readers of `Instance`.
 */
#include "settings/GameSettingsObsolete.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister GameSettingsObsolete::Registration([] {
    eng::Register<GameSettingsObsolete>("GameSettingsObsolete")
        .Field("reviveEnabled", &GameSettingsObsolete::_reviveEnabled)
        .Field("levelOverRewardEnabled", &GameSettingsObsolete::_levelOverRewardEnabled)
        .Field("abTesting", &GameSettingsObsolete::_abTesting)
        .Field("groupChance", &GameSettingsObsolete::_groupChance)
        .Field("rewardedEnabled", &GameSettingsObsolete::_rewardedEnabled);
});

void GameSettingsObsolete::Awake()
{
    Instance = this;
}

} // namespace sightrun
