#pragma once
// On the road object of a level scene: hands the road (the spline on the same object) to the
// runner's path follower when the level scene is created, before `LevelLoaded` fires. A road the
// runner cannot play (fewer points than the tagging rule needs, or no length) is refused with an
// error naming its file, and the game flow then skips the level. Also holds the rule by which a
// road's control points are tagged, shared by the content tools and tests.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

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
    /// The fewest control points that give `Start`, `Finish` and `Attraction` points of their own
    /// under `ApplyTags`, with the road going on past the attraction point.
    static constexpr int MinControlPointCount = 5;

    /// Why `road` cannot be played (too few points, no length); empty when it can.
    static std::string ProblemWith(const eng::Spline& road);

    /// True when the road was refused at creation (and not handed to the runner).
    bool Refused() const { return _refused; }

    /// No content fields: the road is the spline on its own object.
    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    eng::Ref<eng::Spline> _road;
    eng::Ref<Runner> _playerController;
    bool _refused = false;
};

} // namespace sightrun
