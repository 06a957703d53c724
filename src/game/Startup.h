#pragma once
// What runs once when the program starts, before any component needs what it prepares.

namespace eng {
class World;
}

namespace sightrun {

class Startup {
public:
    /// Runs the start-up operations in order: loads the player record from `world`'s platform
    /// store, then hooks the per-frame dispatcher into `world`'s frame loop.
    static void Run(eng::World& world);
    /// Clears every static face of the game (tests call it before each case).
    static void ResetStatics();
};

} // namespace sightrun
