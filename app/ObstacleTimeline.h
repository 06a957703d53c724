#pragma once
// Where every obstacle collider of a level is in each frame of a play, recorded once, and where
// the runner's capsule would be at any distance along the road: enough to ask whether the
// runner at some distance in some frame would touch an obstacle, without playing again.
//
// Obstacles move by themselves once the runner has launched, whatever the runner does after
// (only god mode changes them, by smashing), so one recorded play answers for every schedule
// that starts with the same first touch. Frame k's shapes are those the physics step of frame
// k + 1 meets, together with the runner where frame k left it.

#include "app/LevelPlay.h"
#include "app/ShapeDistance.h"

#include <string>
#include <vector>

namespace sightrun::app {

class ObstacleTimeline {
public:
    /// One obstacle of the level (an `ObstacleGeneric` with colliders that name it).
    struct Obstacle {
        std::string Name;
        /// Distance along the road of the point nearest the obstacle's origin.
        float Distance = 0.0f;
        /// Road distances outside which the runner cannot touch any of its colliders.
        float ReachLow = 0.0f;
        float ReachHigh = 0.0f;
        std::vector<int> Colliders;
    };

    /// Records `frames` frames of `play` (ready, at its start): frame 0 presses, launching the
    /// runner and the obstacles, and every later frame stands.
    static ObstacleTimeline Record(LevelPlay& play, int frames);

    int FrameCount() const { return _frameCount; }
    /// The scaled seconds of each recorded frame.
    float DeltaTime() const { return _deltaTime; }
    float RoadLength() const { return _roadLength; }
    const std::vector<Obstacle>& Obstacles() const { return _obstacles; }

    /// True when the runner's capsule, grown by `margin`, touches an obstacle collider of frame
    /// `frame` anywhere on its way from distance `from` to `to` (only `obstacle`'s colliders when
    /// it is not negative). Frames past the recording count as touching.
    bool Touches(int frame, float from, float to, float margin, int obstacle = -1) const;

private:
    /// Road distance between two entries of the runner's table.
    static constexpr float TableStep = 0.05f;
    /// Road distance covered by one entry of the collider index.
    static constexpr float BucketLength = 1.0f;

    const Segment& AxisAt(float distance) const;
    bool TouchesAt(int frame, float distance, float margin, int obstacle) const;
    void IndexColliders(float reachPadding);

    int _frameCount = 0;
    int _colliderCount = 0;
    float _deltaTime = LevelPlay::FrameSeconds;
    float _roadLength = 0.0f;
    float _runnerRadius = 0.0f;
    std::vector<Segment> _runnerAxes;       ///< the capsule's axis every `TableStep`
    std::vector<WorldShape> _shapes;        ///< frame-major: frame * colliders + collider
    std::vector<char> _present;             ///< same layout: the collider took part in physics
    std::vector<int> _ownerOf;              ///< per collider: its obstacle
    std::vector<std::vector<int>> _buckets; ///< per road bucket: colliders that may reach it
    std::vector<Obstacle> _obstacles;
};

} // namespace sightrun::app
