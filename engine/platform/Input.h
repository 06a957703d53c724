#pragma once
// The touch and orientation snapshot of the current frame, taken at the start of the frame.

#include "engine/platform/FrameInput.h"

#include <cstddef>

namespace eng {

class Input {
public:
    static std::size_t TouchCount();
    static const Touch& GetTouch(std::size_t index);
    static DeviceOrientation Orientation();

    /// When off (the default), only the first finger is reported.
    static bool MultiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /// Takes the frame's snapshot (frame loop only).
    static void Capture(const FrameInput& input);
    static void Reset();
};

} // namespace eng
