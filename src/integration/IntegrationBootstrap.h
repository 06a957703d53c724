#pragma once
// Creates the object that carries the analytics and attribution components, once per run, right
// after the first scene has loaded, and keeps it across scene loads.

#include "engine/core/Subscription.h"

#include <string_view>

namespace eng {
class World;
}

namespace sightrun {

class IntegrationBootstrap {
public:
    IntegrationBootstrap() = delete;

    /// The template the object is made from.
    static constexpr std::string_view TemplatePath = "templates/Prefabs/SDK Integration";

    /// Hooks `Bootstrap` into the start of `world`'s first frame, before the first `Start` of any
    /// component (the program builds its main scene between this call and that frame). Called
    /// once by the game's start-up.
    static void Init(eng::World& world);
    /// Makes the object from its template in the active scene and marks it to survive scene
    /// unloads. Nothing when no event service is installed for this run (the object would have no
    /// one to talk to) or when the run already has its object.
    static void Bootstrap(eng::World& world);

    /// Forgets the hook and that the object was made (tests).
    static void Reset();

private:
    static inline eng::Subscription _firstFrame;
    static inline bool _done = false;
};

} // namespace sightrun
