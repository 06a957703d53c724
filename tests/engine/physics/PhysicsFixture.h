#pragma once
// A world whose physics statics (gravity, physics worlds, layers) are cleared with the others,
// stepped one fixed step per frame, with helpers to build bodies and record collision reports.

#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::test {

/// What one OnCollisionEnter call saw; the pointers are kept as references.
struct ReportedCollision {
    Ref<Collider> ThisCollider;
    Ref<Collider> OtherCollider;
    Ref<Rigidbody> OtherRigidbody;
    Ref<SceneObject> OtherObject;
    Vec3 Point{0.0f};
    Vec3 Normal{0.0f};
    Vec3 RelativeVelocity{0.0f};
};

/// Keeps every collision report its object receives, then runs `OnEnter` if set.
class CollisionRecorder : public Component {
public:
    std::vector<ReportedCollision> Reports;
    std::function<void(const Collision&)> OnEnter;

protected:
    void OnCollisionEnter(const Collision& collision) override
    {
        Reports.push_back({collision.ThisCollider, collision.OtherCollider, collision.OtherRigidbody,
                           collision.OtherObject, collision.Point, collision.Normal, collision.RelativeVelocity});
        if (OnEnter) {
            OnEnter(collision);
        }
    }
};

class PhysicsFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        FrameSeconds = Time::FixedDeltaTime(); // one physics step per frame
    }

    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        Physics::Reset();
    }

    PhysicsWorld& Simulation() { return PhysicsWorld::Of(World()); }

    /// An object at `position` with a rigid body (kinematic on request) and a recorder.
    SceneObject& CreateBody(std::string name, const Vec3& position, bool kinematic)
    {
        SceneObject& object = CreateObject(std::move(name));
        object.GetTransform().SetPosition(position);
        object.AddComponent<Rigidbody>().SetIsKinematic(kinematic);
        object.AddComponent<CollisionRecorder>();
        return object;
    }

    static Rigidbody& BodyOf(SceneObject& object) { return *object.GetComponent<Rigidbody>(); }
    static CollisionRecorder& RecorderOf(SceneObject& object) { return *object.GetComponent<CollisionRecorder>(); }
};

} // namespace eng::test
