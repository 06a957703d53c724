#pragma once
// The runner's contract with the rest of the game: its states and the static events that
// obstacles, god mode, cameras, the character and input follow.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace sightrun {

class PlayerController : public eng::Component {
public:
    enum class State : std::int32_t {
        Undefined = 0,  ///< before the first level is loaded
        Start = 1,      ///< at the start of the road, waiting for the first touch
        Launch = 2,     ///< running or stopping under the player's control
        Destroy = 3,    ///< knocked out by an obstacle
        Fail = 4,       ///< the level is failed; waiting for continue or restart
        Continue = 5,   ///< running again after a continue
        Finish = 6,     ///< past the finish point, running by itself in slow motion
        Attraction = 7, ///< at the landmark; the finish effects play
        Complete = 8,   ///< the level is complete
    };

    /// The runner, set when it is created; reads null once it is gone.
    static inline eng::Ref<PlayerController> Instance;
    /// Raised on every state change, before the new state is stored.
    static inline eng::Event<State> StateChanged;
    /// Raised with the new speed every time the runner's speed is set.
    static inline eng::Event<float> SpeedChanged;
    /// True while the player may not steer.
    static inline bool DisableControlling = false;
};

} // namespace sightrun
