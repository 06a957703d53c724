#pragma once
// Runs every tween once per frame, at the world's Tweens phase (after the routines). Tweens are
// registered when they are created; the manager subscribes to the current world's phase on the
// first tween it sees for that world. When that world is gone, tweens it left behind are dropped
// without callbacks before a new world's first tween is registered.
//
// A tween created during a frame's Update is first stepped in that frame, with that frame's
// delta; one created by a tween callback is first stepped in the next frame. Tweens of one kind
// (moves of a local position, getter and setter floats, sequences, ...) run in the order they
// were created, kinds in the order they first appeared.

#include <cstddef>

namespace eng {

class TweenManager {
public:
    /// Steps every running tween by its scaled or unscaled seconds, then drops the killed ones.
    /// The frame loop calls it through the Tweens phase; benchmarks may call it directly.
    static void Step(float scaledSeconds, float unscaledSeconds);

    /// Top-level tweens registered and not yet dropped (nested ones count with their sequence).
    static std::size_t Count();

    /// Kills every tween; with `complete` each first jumps to its end and runs its completion.
    static void KillAll(bool complete = false);

    /// Drops every tween without callbacks and ends the world subscription. Tests call it before
    /// each case.
    static void Reset();
};

} // namespace eng
