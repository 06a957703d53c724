#include "settings/GameSettingsObsolete.h"

namespace sightrun {

const eng::AutoRegister GameSettingsObsolete::Registration([] {
    eng::Register<GameSettingsObsolete>("GameSettingsObsolete")
        .Field("reviveEnabled", &GameSettingsObsolete::reviveEnabled)
        .Field("levelOverRewardEnabled", &GameSettingsObsolete::levelOverRewardEnabled)
        .Field("abTesting", &GameSettingsObsolete::abTesting)
        .Field("groupChance", &GameSettingsObsolete::groupChance)
        .Field("rewardedEnabled", &GameSettingsObsolete::rewardedEnabled);
});

void GameSettingsObsolete::Awake()
{
    Instance = this;
}

} // namespace sightrun
