#pragma once
// Obstacle that runs a travelling wave through a row of blocks: block i rises and falls with the
// cosine of (`WaveMult` x i - phase) while the phase grows with game time, and rests at
// `MinHeight` for the half of each period in which its cosine is not positive. A random start
// time puts wave obstacles out of step with each other.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "gameplay/obstacles/ObstacleGeneric.h"

#include <vector>

namespace eng {
class AutoRegister;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class ObstacleType4 : public ObstacleGeneric {
public:
    /// The base under the blocks: on while the obstacle plays, off once smashed.
    eng::Ref<eng::SceneObject> Substrate;
    /// The blocks, in wave order.
    std::vector<eng::Ref<eng::Transform>> Blocks;
    /// Lowest local y of a block.
    float MinHeight = -0.5f;
    /// Highest local y of a block.
    float MaxHeight = 0.5f;
    /// Radians of phase from one block to the next.
    float WaveMult = 5.0f;
    /// Radians per second at which the wave travels.
    float PhaseShiftSpeed = 1.0f;

    /// Drops every block to `MinHeight`, starts a new wave and switches the substrate on.
    void Play() override;
    /// Ends the wave at its next step; the blocks keep their heights.
    void Stop() override;
    /// Smashes the obstacle and switches the substrate off.
    void Destroy() override;

    /// Sets the local y of every block to `newLevel`.
    void SetAllLevels(float newLevel);
    /// Sets the local y of `t` to `newY`, keeping x and z.
    static void SetPosY(eng::Transform& t, float newY);

    static const eng::AutoRegister Registration;

private:
    eng::Routine UpdateBlocks();

    bool _isActive = false;
    eng::RoutineHandle _updateBlocks;
};

} // namespace sightrun
