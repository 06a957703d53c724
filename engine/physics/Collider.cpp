/*
 * Connects colliders to the physics world and registers the collider types for content loading.
 * Enabling a collider adds it to its world's physics and disabling removes it; in between, setters
 * store the new value and then call ShapeChanged, which passes the change on. The physics world
 * owns the entry behind _entry, and this code only tests whether it is set.
 */
#include "engine/physics/Collider.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace eng {

// The three shapes register here too: their sizes are read when the shape is built, so content
// may fill the fields directly.
const AutoRegister Collider::Registration([] { Register<Collider>("Collider").Field("center", &Collider::_center); });
const AutoRegister BoxCollider::Registration([] {
    Register<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::_size);
});
const AutoRegister SphereCollider::Registration([] {
    Register<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::_radius);
});
const AutoRegister CapsuleCollider::Registration([] {
    Register<CapsuleCollider>("CapsuleCollider")
        .Base<Collider>()
        .Field("radius", &CapsuleCollider::_radius)
        .Field("height", &CapsuleCollider::_height)
        .Field("direction", &CapsuleCollider::_direction);
});

void Collider::SetCenter(const Vec3& center)
{
    _center = center;
    ShapeChanged();
}

// Searches upwards from the collider's own object, so the nearest body wins. A body that is not
// live is passed over and the search goes on: with a disabled body on the parent and a live one on
// the grandparent, the grandparent's is returned.
Rigidbody* Collider::AttachedRigidbody() const
{
    if (!IsActiveAndEnabled()) {
        return nullptr;
    }
    for (SceneObject* object = &Owner(); object != nullptr; object = object->Parent()) {
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            auto* body = dynamic_cast<Rigidbody*>(&object->ComponentAt(i));
            if (body != nullptr && body->IsActiveAndEnabled()) {
                return body;
            }
        }
    }
    return nullptr;
}

void Collider::OnEnable()
{
    PhysicsWorld::Of(GetWorld()).AddCollider(*this);
}

void Collider::OnDisable()
{
    // Find can return null, in which case there is nothing to be removed from.
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
        physics->RemoveCollider(*this);
    }
}

void Collider::ShapeChanged()
{
    if (_entry == nullptr) {
        return; // not built yet: the build reads the new size
    }
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) {
        physics->ColliderChanged(*this);
    }
}

} // namespace eng
