/*
 * Keeps the single gravity vector in a function-local static, which is built on first use, and
 * puts it back together with the worlds and the layers.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Layers.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {
namespace {

constexpr Vec3 StartGravity{0.0f, -9.81f, 0.0f};

Vec3& GravityValue()
{
    static Vec3 gravity = StartGravity;
    return gravity;
}

} // namespace

Vec3 Physics::Gravity()
{
    return GravityValue();
}

void Physics::SetGravity(const Vec3& gravity)
{
    GravityValue() = gravity;
}

void Physics::Reset()
{
    PhysicsWorld::ResetAll();
    GravityValue() = StartGravity;
    Layers::Reset();
}

} // namespace eng
