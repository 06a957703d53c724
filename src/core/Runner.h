#pragma once
// The runner as the level's own objects see it: the follower that a level's road is handed to,
// the transform the finish's fireworks gather around, and the state request that completes the
// level. `PlayerController` is its one implementation; through this contract the level assembly
// does not depend on the runner's component.

#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class PathFollower;
}

namespace sightrun {

class Runner : public eng::Component {
public:
    /// The runner, set when it is created (the object `PlayerController::Instance` names);
    /// reads null once it is gone.
    static inline eng::Ref<Runner> Instance;

    /// The follower moving the runner along the road; null when the runner has none.
    virtual eng::PathFollower* PathFollower() const = 0;
    /// Enters `newState` and performs its actions; asking for the current state does nothing.
    virtual void SetState(RunnerState newState) = 0;
};

} // namespace sightrun
