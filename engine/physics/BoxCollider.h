#pragma once
// A box collider: `Size` full edge lengths around `Center`, in the object's local axes.

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider final : public Collider {
public:
    const Vec3& Size() const { return _size; }
    /// Negative lengths are taken as their magnitude.
    void SetSize(const Vec3& size)
    {
        _size = size;
        ShapeChanged();
    }

    ColliderShape Shape() const override
    {
        ColliderShape shape;
        shape.Kind = ColliderShapeKind::Box;
        shape.Center = Center();
        shape.Size = _size;
        return shape;
    }

private:
    /// Content fields: "size" (and "center").
    static const AutoRegister Registration;

    Vec3 _size{1.0f};
};

} // namespace eng
