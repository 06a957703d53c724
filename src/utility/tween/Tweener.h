#pragma once
// Base of the two-point tweens: components that step one value between two configured ends at a
// constant speed, driven by the game's frame dispatcher while a move is under way.

#include "core/IUpdatable.h"
#include "engine/core/Component.h"

namespace sightrun {

class Tweener : public eng::Component, public IUpdatable {
public:
    /// True from the start of a move until it arrives or is stopped.
    bool IsRunning() const { return _isRunning; }
    void SetIsRunning(bool running) { _isRunning = running; }

    /// Ends the move under way where it is; no arrival signal fires.
    virtual void Stop() = 0;

private:
    bool _isRunning = false;
};

} // namespace sightrun
