#pragma once
// Watches the device's physical orientation and announces each change. A component of the main
// scene; it reads the frame's input snapshot from its own per-frame call.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/FrameInput.h"

namespace eng {
class AutoRegister;
}

namespace sightrun {

class Orientation final : public eng::Component {
public:
    /// Raised with the new orientation in the frame in which the device is seen to turn.
    static inline eng::Event<eng::DeviceOrientation> ChangeOrientation;

    /// Ends every subscription to `ChangeOrientation` (tests, before each case).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Update() override;

private:
    eng::DeviceOrientation _deviceOrientation = eng::DeviceOrientation::Unknown;
};

} // namespace sightrun
