/*
 * Keeps one process-wide record of the clock, which FrameClock advances and Time reads. A frame
 * goes BeginFrame, then however many fixed steps are due, then EndFrame. BeginFrame caps the real
 * delta and scales it, AdvanceFixedTime moves a separate fixed clock, and a flag picks which of
 * the two DeltaTime and TimeSinceStart report.
 */
#include "engine/core/Time.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    // The running totals are doubles so that small deltas still count after a long run; they are
    // narrowed to float only when read.
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
    int targetFrameRate = 60;
};

TimeState& TimeStateInstance()
{
    static TimeState state;
    return state;
}

constexpr float MaximumDelta = 1.0f / 3.0f;

} // namespace

float Time::DeltaTime()
{
    const TimeState& s = TimeStateInstance();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime()
{
    return TimeStateInstance().unscaledDeltaTime;
}
float Time::TimeSinceStart()
{
    const TimeState& s = TimeStateInstance();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::UnscaledTimeSinceStart()
{
    return static_cast<float>(TimeStateInstance().unscaledTime);
}
float Time::FixedDeltaTime()
{
    return TimeStateInstance().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds)
{
    // fmax also turns NaN into the minimum.
    TimeStateInstance().fixedDeltaTime = std::fmax(seconds, MinimumFixedDeltaTime());
}
float Time::TimeScale()
{
    return TimeStateInstance().timeScale;
}
void Time::SetTimeScale(float scale)
{
    float kept = scale;
    // Tested before the clamp, whose comparisons are all false for NaN and would let it through.
    if (std::isnan(scale)) {
        kept = 1.0f;
    } else {
        kept = std::clamp(scale, 0.0f, MaximumTimeScale());
    }
    if (kept != scale) {
        Log::Warning("Time scale {} is outside 0 to {}; using {}", scale, MaximumTimeScale(), kept);
    }
    TimeStateInstance().timeScale = kept;
}
float Time::MaximumDeltaTime()
{
    return MaximumDelta;
}
std::uint64_t Time::FrameCount()
{
    return TimeStateInstance().frameCount;
}
int Time::TargetFrameRate()
{
    return TimeStateInstance().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond)
{
    TimeStateInstance().targetFrameRate = framesPerSecond;
}
void Time::Reset()
{
    TimeStateInstance() = TimeState{};
}

float FrameClock::BeginFrame(float unscaledSeconds)
{
    TimeState& s = TimeStateInstance();
    // The cap comes before the scale: at scale 2, a stall of 1 s counts as 1/3 s real and 2/3 s
    // scaled.
    s.unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, MaximumDelta);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    return s.deltaTime;
}

void FrameClock::SetInFixedStep(bool inFixedStep)
{
    TimeStateInstance().inFixedStep = inFixedStep;
}
void FrameClock::AdvanceFixedTime()
{
    TimeStateInstance().fixedTime += TimeStateInstance().fixedDeltaTime;
}
void FrameClock::EndFrame()
{
    ++TimeStateInstance().frameCount;
}

} // namespace eng
