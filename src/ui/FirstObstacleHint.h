#pragma once
// The one-time "let go!" hint of the first level: shows as the runner nears the first obstacle's
// danger zone and hides once the runner is past that zone. Having passed an obstacle is kept in
// the preference store under a key of its own (the player record keeps its format), so a player
// who has passed one never sees the hint again, in this run or any later one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string_view>

namespace eng {
class AutoRegister;
class SceneObject;
} // namespace eng

namespace sightrun {

class FirstObstacleHint : public eng::Component {
public:
    /// Preference key set (to "1") once the player has passed an obstacle; never cleared.
    static constexpr std::string_view PassedKey = "FirstObstacleHintPassed";

    /// The hint's object, switched on only while it shows (content key "root").
    eng::Ref<eng::SceneObject> Root;
    /// Road units before the first danger zone from which the hint shows (content key
    /// "showDistance").
    float ShowDistance = 30.0f;

    /// True while the hint shows.
    bool IsShowing() const { return _showing; }
    /// True once the player has passed an obstacle, here or in an earlier run.
    bool HasPassed() const { return _passed; }

    static const eng::AutoRegister Registration;

protected:
    /// Reads the store and hides the hint.
    void Start() override;
    /// Follows the runner: shows, hides, and records the first obstacle passed.
    void Update() override;

private:
    void SetShowing(bool showing);
    /// Hands the store's changes to its writer; owed again while an earlier save is in hand.
    void SavePassed();

    bool _passed = false;
    bool _showing = false;
    bool _saveOwed = false;
};

} // namespace sightrun
