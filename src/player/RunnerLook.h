#pragma once
// What the runner asks of its presentation (model, trail, pulse). The character component that
// dresses the runner implements it; a runner without one simply shows nothing.

namespace sightrun {

class RunnerLook {
public:
    virtual ~RunnerLook() = default;

    /// Shows or hides the runner's model.
    virtual void ToggleModel(bool visible) = 0;
    /// Starts or stops the runner's trail.
    virtual void ToggleTrail(bool emitting) = 0;
    /// Removes every point of the trail.
    virtual void ClearTrail() = 0;
    /// Pulses the model (an obstacle was smashed in god mode).
    virtual void LaunchScaleEffect() = 0;
};

} // namespace sightrun
