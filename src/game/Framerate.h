#pragma once
// Fixes the rate a windowed run tries to keep, once, when the main scene is created.

#include "engine/core/Component.h"

#include <cstdint>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class Framerate : public eng::Component {
public:
    /// Frames per second asked of the application at creation.
    std::int32_t TargetFrameRate = 60;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
};

} // namespace sightrun
