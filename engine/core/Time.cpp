#include "engine/core/Time.h"

#include <algorithm>

namespace eng {
namespace {

struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
    int targetFrameRate = 60;
};

TimeState& State()
{
    static TimeState state;
    return state;
}

constexpr float MaximumDelta = 1.0f / 3.0f;

} // namespace

float Time::DeltaTime()
{
    const TimeState& s = State();
    return s.inFixedStep ? s.fixedDeltaTime : s.deltaTime;
}
float Time::UnscaledDeltaTime()
{
    return State().unscaledDeltaTime;
}
float Time::TimeSinceStart()
{
    const TimeState& s = State();
    return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::UnscaledTimeSinceStart()
{
    return static_cast<float>(State().unscaledTime);
}
float Time::FixedDeltaTime()
{
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds)
{
    State().fixedDeltaTime = std::max(seconds, 0.0001f);
}
float Time::TimeScale()
{
    return State().timeScale;
}
void Time::SetTimeScale(float scale)
{
    State().timeScale = std::max(scale, 0.0f);
}
float Time::MaximumDeltaTime()
{
    return MaximumDelta;
}
std::uint64_t Time::FrameCount()
{
    return State().frameCount;
}
int Time::TargetFrameRate()
{
    return State().targetFrameRate;
}
void Time::SetTargetFrameRate(int framesPerSecond)
{
    State().targetFrameRate = framesPerSecond;
}
void Time::Reset()
{
    State() = TimeState{};
}

float FrameClock::BeginFrame(float unscaledSeconds)
{
    TimeState& s = State();
    s.unscaledDeltaTime = std::clamp(unscaledSeconds, 0.0f, MaximumDelta);
    s.deltaTime = s.unscaledDeltaTime * s.timeScale;
    s.unscaledTime += s.unscaledDeltaTime;
    s.time += s.deltaTime;
    return s.deltaTime;
}

void FrameClock::SetInFixedStep(bool inFixedStep)
{
    State().inFixedStep = inFixedStep;
}
void FrameClock::AdvanceFixedTime()
{
    State().fixedTime += State().fixedDeltaTime;
}
void FrameClock::EndFrame()
{
    ++State().frameCount;
}

} // namespace eng
