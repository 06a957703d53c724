#pragma once
// The achievements screen's progress: how many achievements the player has unlocked and how many
// the game has ("4" and "12", shown with a slash between them by the content). Written whenever
// the label is switched on.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class Text;
} // namespace eng

namespace sightrun {

class AchievementsProgressUI : public eng::Component {
public:
    static const eng::AutoRegister Registration;

protected:
    /// Writes the player record's unlocked count and the number of all achievements.
    void OnEnable() override;

private:
    eng::Ref<eng::Text> _currentText;
    eng::Ref<eng::Text> _maxText;
};

} // namespace sightrun
