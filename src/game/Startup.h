#pragma once
// What runs once when the program starts, before any component needs what it prepares.

namespace eng {
class World;
}

namespace sightrun {

class Startup {
public:
    /// Hooks the game's per-frame systems into `world`'s frame loop.
    static void Run(eng::World& world);
    /// Clears every static face of the game (tests call it before each case).
    static void ResetStatics();
};

} // namespace sightrun
