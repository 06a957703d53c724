#pragma once
// The hook through which `ABAnchoredMover` moves an interface element: its rectangle's anchored
// position. The interface layer provides a component of this kind on each element that is moved
// (an adapter over its rectangle); nothing else of the interface is needed here.

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace sightrun {

class AnchoredRect : public eng::Component {
public:
    /// The element's position relative to its anchors, in interface units.
    virtual eng::Vec2 AnchoredPosition() const = 0;
    virtual void SetAnchoredPosition(const eng::Vec2& position) = 0;
};

} // namespace sightrun
