#pragma once
// The game's single per-frame dispatcher. Objects that need work every frame implement one of
// the `IUpdatable` interfaces and register while enabled (start in OnEnable, stop in OnDisable).
// Starts and stops may come at any time, also from inside a callback; they take effect at the
// start of the next dispatch of their phase. No order is promised among the objects of a phase.

#include "core/IUpdatable.h"
#include "engine/core/Subscription.h"

#include <array>
#include <cstddef>

namespace eng {
class World;
}

namespace sightrun {

class UpdateManager {
public:
    UpdateManager() = delete;

    /// Drives the three phases from `world`'s frame loop: the frame phase after component
    /// updates, the fixed phase in every fixed step, the late phase in the late step. Called once
    /// at start-up by the game's bootstrap; registration works before it (it fills the buffers).
    static void Init(eng::World& world);

    /// One dispatch of a phase; the frame loop calls these through `Init`.
    static void DoUpdate();
    static void DoFixedUpdate();
    static void DoLateUpdate();

    static bool IsLive(IUpdatable& element);
    static bool IsPendingStart(IUpdatable& element);
    static bool IsPendingStop(IUpdatable& element);
    static std::size_t UpdatableCount();

    /// Makes room for `capacity` objects per set, so that registering that many never allocates.
    static void Reserve(std::size_t capacity);

    /// Unhooks from the frame loop and empties every set (tests).
    static void Reset();

private:
    /// The dispatcher's hooks into the world's three phases. No component owns them: they last
    /// from `Init` until `Reset` or the next `Init`, so they are kept here by handle.
    static std::array<eng::Subscription, 3>& PhaseHooks();
};

/// Queues `element` to be called in the frame phase from the next dispatch on.
void StartUpdate(IUpdatable& element);
/// Queues `element` to stop being called in the frame phase from the next dispatch on.
void StopUpdate(IUpdatable& element);
void StartFixedUpdate(IFixedUpdatable& element);
void StopFixedUpdate(IFixedUpdatable& element);
void StartLateUpdate(ILateUpdatable& element);
void StopLateUpdate(ILateUpdatable& element);

} // namespace sightrun
