#pragma once
// Fixed feature switches set in the editor. Only `RewardedEnabled` is consulted: the ads
// controller sets up rewarded video only when it is true.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

class GameSettingsObsolete : public eng::Component {
public:
    /// The last one created; null before.
    static inline eng::Ref<GameSettingsObsolete> Instance;

    // Editor-set switches; only `rewardedEnabled` is consulted.
    bool reviveEnabled = true;
    bool levelOverRewardEnabled = true;
    bool abTesting = true;
    float groupChance = 0.05f;
    bool rewardedEnabled = true;

    /// Read-only views of the switches above.
    bool ReviveEnabled() const { return reviveEnabled; }
    bool LevelOverRewardEnabled() const { return levelOverRewardEnabled; }
    bool ABTesting() const { return abTesting; }
    float GroupChance() const { return groupChance; }
    bool RewardedEnabled() const { return rewardedEnabled; }

    /// Registers the component and its fields with the content loader.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
};

} // namespace sightrun
