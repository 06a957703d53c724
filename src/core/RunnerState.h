#pragma once
// The runner's states. The runner (`PlayerController`, which names them `PlayerController::State`)
// is their only writer; everyone else follows them through its `StateChanged`.

#include <cstdint>

namespace sightrun {

enum class RunnerState : std::int32_t {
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

} // namespace sightrun
