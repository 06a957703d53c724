#include "utility/SequenceUtils.h"

#include "engine/core/Component.h"

namespace sightrun {
namespace {

eng::Routine WaitThenRun(float time, std::function<void()> done)
{
    co_await eng::WaitSeconds{time};
    if (done) {
        done();
    }
}

eng::Routine SteppedWaiting(float time, std::function<void()> done, float increment, std::function<void(float)> step,
                            bool countUp)
{
    if (!(increment > 0.0f)) {
        increment = time;
    }
    // Repeated subtraction leaves a crumb of rounding where the time is a whole number of steps;
    // a remainder below a thousandth of a step counts as the end rather than one more step.
    const float tolerance = increment * 1e-3f;
    float elapsed = 0.0f;
    float remaining = time;
    while (remaining > tolerance) {
        co_await eng::WaitSeconds{increment};
        elapsed += increment;
        remaining -= increment;
        if (step) {
            step(countUp ? elapsed : remaining);
        }
    }
    if (done) {
        done();
    }
}

} // namespace

eng::RoutineHandle SequenceUtils::StartWaiting(eng::Component& owner, float time, std::function<void()> done)
{
    return eng::StartRoutine(owner, WaitThenRun(time, std::move(done)));
}

eng::RoutineHandle SequenceUtils::StartWaiting(eng::Component& owner, float time, std::function<void()> done,
                                               float increment, std::function<void(float)> step, bool countUp)
{
    return eng::StartRoutine(owner, SteppedWaiting(time, std::move(done), increment, std::move(step), countUp));
}

} // namespace sightrun
