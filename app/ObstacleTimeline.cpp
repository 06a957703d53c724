/*
 * Plays a level once, keeps each obstacle collider's world shape for each frame, and answers touch
 * questions from those tables. Record tabulates the runner's capsule along the road, collects the
 * colliders, then steps the play and copies their shapes; IndexColliders comes last because it
 * needs every frame. Touches samples the runner's way through one frame, and TouchesAt measures
 * each sample against only the colliders its road bucket lists. A collider is known by its place
 * in the collection order, which the shape, presence, owner and bucket tables share.
 */
#include "app/ObstacleTimeline.h"

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"
#include "gameplay/obstacles/ObstacleGeneric.h"
#include "gameplay/obstacles/ObstacleRef.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace sightrun::app {
namespace {

/// The largest margin a search grows the runner by; reaches are sized for it.
constexpr float LargestMargin = 1.0f;
/// The longest step between two sampled distances of the runner's way through one frame.
constexpr float SweepStep = 0.5f;

// Borrowed pointers that serve only while Record runs; the timeline keeps indices and placed
// shapes instead.
struct FoundCollider {
    eng::Collider* Collider = nullptr;
    ObstacleGeneric* Owner = nullptr;
};

/// Every collider that knocks the runner out (it names an obstacle), inactive ones included.
void CollectColliders(eng::SceneObject& object, std::vector<FoundCollider>& out)
{
    if (const ObstacleRef* marker = object.GetComponent<ObstacleRef>(); marker && marker->Obstacle()) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            if (auto* collider = dynamic_cast<eng::Collider*>(&object.ComponentAt(i))) {
                out.push_back({collider, marker->Obstacle()});
            }
        }
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectColliders(object.Child(i), out);
    }
}

} // namespace

ObstacleTimeline ObstacleTimeline::Record(LevelPlay& play, int frames)
{
    ObstacleTimeline timeline;
    const eng::Spline& road = *play.Runner().PathFollower()->Road();
    timeline._roadLength = road.Length();
    // One entry more than the steps, so that the road's end has its own: a length of 10.02 gives
    // 201 + 1 entries, and the last, at 10.05, is clamped to 10.02.
    const auto entries = static_cast<std::size_t>(std::ceil(timeline._roadLength / TableStep)) + 1;
    timeline._runnerAxes.reserve(entries);
    for (std::size_t i = 0; i < entries; ++i) {
        const float distance = std::min(static_cast<float>(i) * TableStep, timeline._roadLength);
        // Read right to left: capsule to runner, runner scale, road rotation, road position.
        // Entries differ only in the last two, so one radius serves the whole table.
        const eng::Mat4 placement = glm::translate(eng::Mat4(1.0f), road.PositionAt(distance)) *
                                    glm::mat4_cast(road.RotationAt(distance)) *
                                    glm::scale(eng::Mat4(1.0f), play.RunnerScale()) * play.CapsuleFromRunner();
        const WorldShape capsule = PlaceShape(play.Capsule(), placement);
        timeline._runnerAxes.push_back(capsule.Core);
        timeline._runnerRadius = capsule.Radius;
    }

    std::vector<FoundCollider> found;
    eng::World& world = play.World();
    for (std::size_t s = 0; s < world.SceneCount(); ++s) {
        const eng::Scene& scene = world.SceneAt(s);
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            CollectColliders(scene.Root(r), found);
        }
    }
    std::map<ObstacleGeneric*, int> indexOf;
    for (const FoundCollider& entry : found) {
        // The size before the push is the new obstacle's index, so several colliders naming one
        // obstacle share an entry, and obstacles keep the order in which they were first found.
        auto [at, added] = indexOf.try_emplace(entry.Owner, static_cast<int>(timeline._obstacles.size()));
        if (added) {
            Obstacle obstacle;
            obstacle.Name = entry.Owner->Owner().Name();
            const eng::Vec3 origin = entry.Owner->GetTransform().Position();
            float best = std::numeric_limits<float>::max();
            for (std::size_t i = 0; i < timeline._runnerAxes.size(); ++i) {
                const float gap = glm::length(road.PositionAt(static_cast<float>(i) * TableStep) - origin);
                if (gap < best) {
                    best = gap;
                    obstacle.Distance = std::min(static_cast<float>(i) * TableStep, timeline._roadLength);
                }
            }
            timeline._obstacles.push_back(obstacle);
        }
        timeline._obstacles[at->second].Colliders.push_back(static_cast<int>(timeline._ownerOf.size()));
        timeline._ownerOf.push_back(at->second);
    }
    timeline._colliderCount = static_cast<int>(found.size());

    timeline._frameCount = frames;
    timeline._shapes.reserve(static_cast<std::size_t>(frames) * found.size());
    timeline._present.reserve(timeline._shapes.capacity());
    for (int frame = 0; frame < frames; ++frame) {
        play.Step(frame == 0);
        if (frame == 0) {
            timeline._deltaTime = eng::Time::DeltaTime();
        }
        // Colliders absent in this frame still get an entry, since lookups rely on each frame's
        // row having the same width.
        for (const FoundCollider& entry : found) {
            eng::Collider& collider = *entry.Collider;
            timeline._shapes.push_back(PlaceShape(collider.Shape(), collider.GetTransform().LocalToWorldMatrix()));
            timeline._present.push_back(collider.IsActiveAndEnabled() ? 1 : 0);
        }
    }
    // Margins given to Touches must stay within this padding, or the index could leave out a
    // collider in reach.
    timeline.IndexColliders(LargestMargin);
    return timeline;
}

void ObstacleTimeline::IndexColliders(float reachPadding)
{
    const auto bucketCount = static_cast<std::size_t>(std::ceil(_roadLength / BucketLength)) + 1;
    _buckets.assign(bucketCount, {});
    for (Obstacle& obstacle : _obstacles) {
        // The range starts inverted, so the first listed bucket sets both ends and an obstacle
        // without one can be told apart below.
        obstacle.ReachLow = std::numeric_limits<float>::max();
        obstacle.ReachHigh = std::numeric_limits<float>::lowest();
    }
    for (int c = 0; c < _colliderCount; ++c) {
        // The box every placement of the collider stays in, grown by its size.
        eng::Vec3 low{std::numeric_limits<float>::max()};
        eng::Vec3 high{std::numeric_limits<float>::lowest()};
        bool seen = false;
        for (int frame = 0; frame < _frameCount; ++frame) {
            // With 4 colliders, collider 1 in frame 2 is at 2 * 4 + 1 = 9.
            const std::size_t at = static_cast<std::size_t>(frame) * _colliderCount + c;
            if (_present[at] == 0) {
                continue;
            }
            const WorldShape& shape = _shapes[at];
            const float radius = shape.BoundingRadius();
            low = glm::min(low, shape.Center - eng::Vec3(radius));
            high = glm::max(high, shape.Center + eng::Vec3(radius));
            seen = true;
        }
        // A collider that was never present enters no bucket, so no query measures it.
        if (!seen) {
            continue;
        }
        Obstacle& owner = _obstacles[_ownerOf[c]];
        for (std::size_t b = 0; b < bucketCount; ++b) {
            // The runner anywhere in the bucket, as a sphere around its capsule.
            const float middle = (static_cast<float>(b) + 0.5f) * BucketLength;
            const Segment& axis = AxisAt(middle);
            const eng::Vec3 centre = 0.5f * (axis.A + axis.B);
            // The runner is at most half a bucket of road from the middle, so a whole BucketLength
            // covers that and leaves slack for the rounded table entry and the road's turning.
            const float reach = 0.5f * glm::length(axis.B - axis.A) + _runnerRadius + reachPadding + BucketLength;
            const eng::Vec3 nearest = glm::clamp(centre, low, high);
            if (glm::length(nearest - centre) <= reach) {
                _buckets[b].push_back(c);
                owner.ReachLow = std::min(owner.ReachLow, static_cast<float>(b) * BucketLength);
                owner.ReachHigh = std::max(owner.ReachHigh, static_cast<float>(b + 1) * BucketLength);
            }
        }
    }
    for (Obstacle& obstacle : _obstacles) {
        // Still inverted means no bucket listed any of its colliders; the reach shrinks to the
        // nearest road point.
        if (obstacle.ReachLow > obstacle.ReachHigh) {
            obstacle.ReachLow = obstacle.ReachHigh = obstacle.Distance;
        }
    }
}

const Segment& ObstacleTimeline::AxisAt(float distance) const
{
    const float clamped = std::clamp(distance, 0.0f, _roadLength);
    // Rounds to the nearest entry: 3.12 / 0.05 is 62.4, so entry 62, placed at 3.10, is used.
    const auto index = static_cast<std::size_t>(std::lround(clamped / TableStep));
    return _runnerAxes[std::min(index, _runnerAxes.size() - 1)];
}

bool ObstacleTimeline::TouchesAt(int frame, float distance, float margin, int obstacle) const
{
    const auto bucket = static_cast<std::size_t>(std::clamp(distance, 0.0f, _roadLength) / BucketLength);
    const std::vector<int>& nearby = _buckets[std::min(bucket, _buckets.size() - 1)];
    if (nearby.empty()) {
        return false;
    }
    const Segment& axis = AxisAt(distance);
    const std::size_t row = static_cast<std::size_t>(frame) * _colliderCount;
    for (const int c : nearby) {
        if (obstacle >= 0 && _ownerOf[c] != obstacle) {
            continue;
        }
        // The comparison is strict, so a gap of exactly `margin` is no touch.
        if (_present[row + c] != 0 && Nearer(axis, _shapes[row + c], _runnerRadius + margin)) {
            return true;
        }
    }
    return false;
}

bool ObstacleTimeline::Touches(int frame, float from, float to, float margin, int obstacle) const
{
    if (frame < 0 || frame >= _frameCount) {
        return true;
    }
    const float length = std::abs(to - from);
    // A move of 1.2 gives 3 steps and so 4 samples 0.4 apart, both ends included; the minimum of 1
    // avoids dividing by zero for a standing runner. The obstacles stay at this frame's placement
    // throughout.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / SweepStep)));
    for (int i = 0; i <= steps; ++i) {
        if (TouchesAt(frame, from + (to - from) * static_cast<float>(i) / static_cast<float>(steps), margin,
                      obstacle)) {
            return true;
        }
    }
    return false;
}

} // namespace sightrun::app
