#pragma once
// On the road object of a level scene: hands the road (the spline on the same object) to the
// runner's path follower when the level scene is created, before `LevelLoaded` fires. Also holds
// the rule by which a road's control points are tagged, shared by the content tools and tests.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class SceneObject;
class Spline;
} // namespace eng

namespace sightrun {

class Runner;

class RoadPoints : public eng::Component {
public:
    /// Tags the control points among `road`'s children, in child order: every point `Default`,
    /// then index 1 `Start`, index count - 3 `Finish`, index count - 2 `Attraction` (later tags
    /// win on short roads; indices outside the list are skipped). Refreshes the road's spline, if
    /// it has one.
    static void ApplyTags(eng::SceneObject& road);

    /// No content fields: the road is the spline on its own object.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    eng::Ref<eng::Spline> _road;
    eng::Ref<Runner> _playerController;
};

} // namespace sightrun
