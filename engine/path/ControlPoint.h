#pragma once
// One control point of a road: a child of the road's object carrying a game-defined tag. The road
// (`Spline`) writes its distance and index on every refresh; the point's position is its object's.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

class ControlPoint : public Component {
public:
    /// The game's tag for this point (the engine gives the numbers no meaning).
    int controlPointType = 0;

    /// Distance from the start of its road along the curve, in road units, as of the road's last
    /// refresh; 0 before the road has been built.
    float Distance() const { return _distance; }
    /// Position in its road's list of points; -1 while it is not part of a built road.
    int Index() const { return _index; }

    /// Content fields: "controlPointType".
    static const AutoRegister Registration;

private:
    friend class Spline;

    float _distance = 0.0f;
    int _index = -1;
};

} // namespace eng
