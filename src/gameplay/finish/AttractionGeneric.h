#pragma once
// The base component of every landmark placed at the end of a level. Landmarks without an
// appearance effect carry this base, whose effect does nothing.

#include "engine/core/Component.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class AttractionGeneric : public eng::Component {
public:
    /// Starts the landmark's effect when the runner reaches it; the base does nothing.
    virtual void LaunchEffect() {}

    static const eng::AutoRegister Registration;
};

} // namespace sightrun
