#pragma once
// Obstacle with two jaws that open (`Pt1` towards local +x, `Pt2` towards -x), slam shut with a
// bounce and wait, for ever. The first opening waits `Delay` after `Play`, so neighbouring jaws
// can be set out of step.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/SequenceHandle.h"
#include "gameplay/obstacles/ObstacleGeneric.h"

namespace eng {
class AutoRegister;
class Transform;
} // namespace eng

namespace sightrun {

class ObstacleType2 : public ObstacleGeneric {
public:
    /// First jaw; opens towards local +x.
    eng::Ref<eng::Transform> Pt1;
    /// Second jaw; opens towards local -x.
    eng::Ref<eng::Transform> Pt2;
    /// Seconds to open.
    float TimeToRetract = 0.0f;
    /// Seconds of the pause after each slam.
    float TimeToWait = 0.0f;
    /// Seconds to slam shut.
    float TimeToSqueeze = 0.0f;
    /// Local x of `Pt1` when open; `Pt2` opens to the negative of it.
    float RetractedDistance = 0.0f;
    /// Seconds between `Play` and the first opening.
    float Delay = 0.0f;

    /// Waits `Delay` again (a pending wait is cancelled), then resumes or builds the jaws.
    void Play() override;
    /// Cancels a pending wait and pauses both jaws where they are.
    void Stop() override;
    /// The still parts, and each jaw over its whole slide, from shut (local x 0) to open.
    Reach SweptReach() const override;

    static const eng::AutoRegister Registration;

protected:
    /// Kills both jaw sequences without completing them.
    void OnDestroy() override;

private:
    eng::Routine DelayCor();
    /// Resumes both sequences, or builds them when either is missing.
    void PlayBody();
    eng::SequenceHandle BuildJaw(eng::Transform& jaw, float openX);

    eng::SequenceHandle _sequence1;
    eng::SequenceHandle _sequence2;
    eng::RoutineHandle _delayCor;
};

} // namespace sightrun
