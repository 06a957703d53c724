#pragma once
// One page of the achievements screen: exactly as many achievements as the page has slots, the
// slots past the last achievement holding the screen's blank achievement. The achievements are
// shared with the level configurations (and the blank with the screen) that they come from.

#include <memory>
#include <vector>

namespace sightrun {

class AchievementData;

struct AchievementsScrollData {
    std::vector<std::shared_ptr<AchievementData>> AchievementDatas;
};

} // namespace sightrun
