#pragma once
// Fixed feature switches set in content. Only `RewardedEnabled` is consulted: the ads
// controller sets up rewarded video only when it is true.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class GameSettingsObsolete : public eng::Component {
public:
    /// The last one created; null before.
    static inline eng::Ref<GameSettingsObsolete> Instance;

    /// The switches as content sets them (keys "reviveEnabled", "levelOverRewardEnabled",
    /// "abTesting", "groupChance", "rewardedEnabled").
    bool ReviveEnabled() const { return _reviveEnabled; }
    bool LevelOverRewardEnabled() const { return _levelOverRewardEnabled; }
    bool ABTesting() const { return _abTesting; }
    float GroupChance() const { return _groupChance; }
    bool RewardedEnabled() const { return _rewardedEnabled; }
    /// Sets the one switch the game consults, as content would.
    void SetRewardedEnabled(bool enabled) { _rewardedEnabled = enabled; }

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    bool _reviveEnabled = true;
    bool _levelOverRewardEnabled = true;
    bool _abTesting = true;
    float _groupChance = 0.05f;
    bool _rewardedEnabled = true;
};

} // namespace sightrun
