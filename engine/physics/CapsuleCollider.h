#pragma once
// A capsule collider around `Center`: `Height` from end to end along the `Direction` axis (caps
// included), `Radius` across it. The scale along the axis scales the height; the larger of the
// other two scales the radius. A height below twice the radius makes it a sphere.

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider final : public Collider {
public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return _radius; }
    void SetRadius(float radius)
    {
        _radius = radius;
        ShapeChanged();
    }
    float Height() const { return _height; }
    void SetHeight(float height)
    {
        _height = height;
        ShapeChanged();
    }
    /// The long axis: 0 = X, 1 = Y (the default), 2 = Z; other values read as Y.
    int Direction() const { return _direction; }
    void SetDirection(int direction)
    {
        _direction = direction >= X && direction <= Z ? direction : Y;
        ShapeChanged();
    }

    ColliderShape Shape() const override
    {
        ColliderShape shape;
        shape.Kind = ColliderShapeKind::Capsule;
        shape.Center = Center();
        shape.Radius = _radius;
        shape.Height = _height;
        shape.Direction = _direction;
        return shape;
    }

private:
    /// Content fields: "radius", "height", "direction" (and "center").
    static const AutoRegister Registration;

    float _radius = 0.5f;
    float _height = 2.0f;
    int _direction = Y;
};

} // namespace eng
