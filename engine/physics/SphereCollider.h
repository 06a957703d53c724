#pragma once
// A sphere collider of `Radius` around `Center`; the largest axis of the object's scale scales it.

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider final : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius)
    {
        _radius = radius;
        ShapeChanged();
    }

    ColliderShape Shape() const override
    {
        ColliderShape shape;
        shape.Kind = ColliderShapeKind::Sphere;
        shape.Center = Center();
        shape.Radius = _radius;
        return shape;
    }

private:
    /// Content fields: "radius" (and "center").
    static const AutoRegister Registration;

    float _radius = 0.5f;
};

} // namespace eng
