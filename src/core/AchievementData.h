#pragma once
// One achievement, unlocked the first time its landmark is reached. The player record stores
// achievements by `Id`.

#include "engine/data/Asset.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sightrun {

class AchievementData : public eng::Asset {
public:
    AchievementData() = default;
    /// An achievement made in code; content fills the fields through their keys instead.
    explicit AchievementData(std::string id, std::string unlockedSprite = {}, std::string lockedSprite = {})
        : _id(std::move(id)), _unlockedSprite(std::move(unlockedSprite)), _lockedSprite(std::move(lockedSprite))
    {}

    const std::string& Id() const { return _id; }
    /// Names of the pictures shown when unlocked and while still locked.
    const std::string& UnlockedSprite() const { return _unlockedSprite; }
    const std::string& LockedSprite() const { return _lockedSprite; }

    /// Declares the content fields on `type`, the builder of this asset type's registration.
    /// The level configuration registers it: levels name their achievement by asset path, so
    /// achievements must load wherever level configurations do.
    template <typename Builder>
    static void DeclareFields(Builder&& type)
    {
        // In their file order. "_generateNewId" is an authoring switch the game does not read.
        type.Field("_id", &AchievementData::_id)
            .Field("_generateNewId", &AchievementData::_generateNewId)
            .Field("_unlockedSprite", &AchievementData::_unlockedSprite)
            .Field("_lockedSprite", &AchievementData::_lockedSprite);
    }

private:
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
