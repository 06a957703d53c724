#pragma once
// One achievement, unlocked the first time its landmark is reached. The player record stores
// achievements by `Id`.

#include "engine/data/Asset.h"

#include <memory>
#include <string>
#include <vector>

namespace sightrun {

class AchievementData : public eng::Asset {
public:
    const std::string& Id() const { return _id; }
    /// Names of the pictures shown when unlocked and while still locked.
    const std::string& UnlockedSprite() const { return _unlockedSprite; }
    const std::string& LockedSprite() const { return _lockedSprite; }

    // Content fields, in their file order. `_generateNewId` is an authoring switch the game
    // does not read.
    std::string _id;
    bool _generateNewId = false;
    std::string _unlockedSprite;
    std::string _lockedSprite;
};

/// A list of achievements kept for authoring; the game derives its list from the levels.
class AchievementList : public eng::Asset {
public:
    std::vector<std::shared_ptr<AchievementData>> Achievements;
};

} // namespace sightrun
