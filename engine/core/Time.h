#pragma once
// Frame time as the game reads it. The frame loop is the only writer; everything else reads.

#include <cstdint>

namespace eng {

class Time {
public:
    /// Scaled seconds of the current frame; inside a fixed step it is the fixed step.
    static float DeltaTime();
    /// Real seconds of the current frame, untouched by the time scale.
    static float UnscaledDeltaTime();
    /// Scaled seconds since the first frame (at the start of the current frame or fixed step).
    static float TimeSinceStart();
    /// Real seconds since the first frame.
    static float UnscaledTimeSinceStart();

    static float FixedDeltaTime();
    /// At least `MinimumFixedDeltaTime()`, so that a frame runs a bounded number of fixed steps.
    static void SetFixedDeltaTime(float seconds);
    static constexpr float MinimumFixedDeltaTime() { return 0.001f; }

    /// Multiplies frame time; 0 pauses scaled time, 1 is normal speed.
    static float TimeScale();
    /// Sets the scale, kept between 0 and `MaximumTimeScale()`: a larger scale is capped (a
    /// frame of it would run fixed steps without end), a negative one pauses and NaN means 1.
    /// Each such value is logged as a warning.
    static void SetTimeScale(float scale);
    static constexpr float MaximumTimeScale() { return 10.0f; }

    /// A frame whose real delta is longer than this is shortened to it, so a stall does not turn
    /// into a burst of fixed steps.
    static float MaximumDeltaTime();

    /// Frames completed so far (0 during the first frame).
    static std::uint64_t FrameCount();

    /// The rate a windowed run tries to keep; headless runs ignore it.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    /// Back to the state before the first frame.
    static void Reset();

private:
    friend class FrameClock;
};

/// The writer side of `Time`, used by the frame loop only.
class FrameClock {
public:
    /// Starts a frame of `unscaledSeconds` real time; returns the scaled time it adds.
    static float BeginFrame(float unscaledSeconds);
    /// Marks that fixed steps are running (true) or over (false) for `DeltaTime()`.
    static void SetInFixedStep(bool inFixedStep);
    static void AdvanceFixedTime();
    static void EndFrame();
};

} // namespace eng
