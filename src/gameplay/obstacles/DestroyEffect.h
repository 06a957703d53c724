#pragma once
// A burst of physics-driven debris: on `Launch` the pieces under `Root` show, get an upward and
// random sideways kick and fly; after the fail-effect duration (scaled time) they are frozen,
// put back where they rest and hidden. Used by the obstacles and by the runner.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

#include <vector>

namespace eng {
class AutoRegister;
class Rigidbody;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class DestroyEffect : public eng::Component {
public:
    /// Parent of every debris piece; on only during a burst.
    eng::Ref<eng::SceneObject> Root;
    /// The debris pieces: every rigid body on this object and its children, inactive ones too.
    std::vector<eng::Ref<eng::Rigidbody>> Rigidbodies;
    /// Each piece's local position at rest, in the order of `Rigidbodies`.
    std::vector<eng::Vec3> StartPositions;
    /// Sideways impulse scale.
    float PowerX = 10.0f;
    /// Upward impulse.
    float PowerY = 60.0f;
    /// Forward and backward impulse scale.
    float PowerZ = 10.0f;

    /// Starts a burst; one still running is abandoned without its clean-up.
    void Launch();
    /// Puts every piece back at its rest position; rotations are left as they are.
    void ResetPositions();
    /// Switches `Root` on.
    void Show();
    /// Switches `Root` off.
    void Hide();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;

private:
    /// Collects the pieces, freezes them and records where they rest.
    void SetUp();
    eng::Routine LaunchCor();

    std::vector<eng::Ref<eng::Transform>> _rigibodiesTR;
    eng::RoutineHandle _launchCor;
};

} // namespace sightrun
