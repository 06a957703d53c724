/*
 * Works out the ground shapes an obstacle can cover and answers questions about them.
 * `AddColliderCorners` places box colliders for one pose of a part and appends their corners in
 * the root's space; callers gather corners over several poses and pass them to `BoxAround` or
 * `DiscAround`, which drop the height. `AlongRange` and `SpanAt` then read a finished shape along
 * and across the road.
 */
#include "gameplay/obstacles/ObstacleReach.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace sightrun {

ReachShape ReachShape::BoxAround(const std::vector<eng::Vec3>& points)
{
    ReachShape box;
    if (points.empty()) {
        return box;
    }
    // The limits start inside out so that the first point sets both. Points at (x, z) = (1, 2) and
    // (3, 6) give low (1, 2) and high (3, 6), so centre (2, 4) and half size (1, 2).
    eng::Vec2 low(std::numeric_limits<float>::max());
    eng::Vec2 high(std::numeric_limits<float>::lowest());
    for (const eng::Vec3& point : points) {
        low = glm::min(low, eng::Vec2(point.x, point.z));
        high = glm::max(high, eng::Vec2(point.x, point.z));
    }
    box.Centre = 0.5f * (low + high);
    box.HalfSize = 0.5f * (high - low);
    return box;
}

ReachShape ReachShape::DiscAround(const eng::Vec2& centre, const std::vector<eng::Vec3>& points)
{
    ReachShape disc;
    disc.Shape = Kind::Disc;
    disc.Centre = centre;
    for (const eng::Vec3& point : points) {
        disc.Radius = std::max(disc.Radius, glm::length(eng::Vec2(point.x, point.z) - centre));
    }
    return disc;
}

eng::Vec2 ReachShape::AlongRange(float padding) const
{
    const float half = (Shape == Kind::Disc ? Radius : HalfSize.y) + padding;
    return {Centre.y - half, Centre.y + half};
}

bool ReachShape::SpanAt(float z, float padding, eng::Vec2& span) const
{
    const float offset = z - Centre.y;
    float half = 0.0f;
    if (Shape == Kind::Disc) {
        const float radius = Radius + padding;
        if (std::abs(offset) > radius) {
            return false;
        }
        // Half the chord at this offset, by Pythagoras: radius 4 with padding 1 gives 5, and at
        // offset 3 the half width is sqrt(25 - 9) = 4. The `max` keeps the root's argument from
        // going below zero at the rim.
        half = std::sqrt(std::max(radius * radius - offset * offset, 0.0f));
    } else {
        if (std::abs(offset) > HalfSize.y + padding) {
            return false;
        }
        half = HalfSize.x + padding;
    }
    // Written just on success; after false the caller's `span` still holds its old value.
    span = {Centre.x - half, Centre.x + half};
    return true;
}

void AddColliderCorners(const eng::Transform& root, const eng::Transform& part, const eng::Vec3& localPosition,
                        const eng::Quat& localRotation, std::vector<eng::Vec3>& out)
{
    const eng::Transform* parent = part.Parent();
    // The parent is taken as it stands now. A part without a parent has its local pose in world
    // space, hence the identity.
    const eng::Mat4 parentToRoot =
        root.WorldToLocalMatrix() * (parent != nullptr ? parent->LocalToWorldMatrix() : eng::Mat4(1.0f));
    const eng::Mat4 pose = glm::translate(eng::Mat4(1.0f), localPosition) * glm::mat4_cast(localRotation) *
                           glm::scale(eng::Mat4(1.0f), part.LocalScale());
    const eng::Mat4 partToRoot = parentToRoot * pose;
    const eng::Mat4 worldToPart = part.WorldToLocalMatrix();

    std::vector<eng::BoxCollider*> colliders;
    part.Owner().GetComponentsInChildren(colliders, true);
    for (const eng::BoxCollider* collider : colliders) {
        // Read from right to left: collider to world, world to the part as it stands now, then out
        // through the requested pose. The part's present pose cancels out, so a collider keeps its
        // place relative to the part while the part is tried elsewhere.
        const eng::Mat4 toRoot = partToRoot * worldToPart * collider->GetTransform().LocalToWorldMatrix();
        const eng::Vec3 half = 0.5f * glm::abs(collider->Size());
        for (int corner = 0; corner < 8; ++corner) {
            // One bit of `corner` per axis: 5 is binary 101, so +x, -y, +z. A collider's eight
            // corners are thus appended in a row, which `AddStillReach` relies on to cut the list
            // into boxes.
            const eng::Vec3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                                 (corner & 4) != 0 ? 1.0f : -1.0f);
            out.emplace_back(toRoot * eng::Vec4(collider->Center() + sign * half, 1.0f));
        }
    }
}

} // namespace sightrun
