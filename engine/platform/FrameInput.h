#pragma once
// What the platform reports for one frame: application events in the order they happened, the
// touches on the screen and the device's orientation.

#include "engine/math/Math.h"

#include <vector>

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    Vec2 Position{0.0f};      ///< screen pixels, origin at the bottom left
    Vec2 DeltaPosition{0.0f}; ///< movement since the previous frame
    TouchPhase Phase = TouchPhase::Began;
};

enum class DeviceOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

struct AppEvent {
    enum class Kind { Focus, Pause };
    Kind What = Kind::Focus;
    bool Value = false; ///< focus: has focus; pause: is paused
};

struct FrameInput {
    std::vector<AppEvent> AppEvents;
    std::vector<Touch> Touches;
    DeviceOrientation Orientation = DeviceOrientation::Portrait;
    bool QuitRequested = false;

    /// Empties the per-frame lists, keeping their capacity and the orientation.
    void BeginFrame()
    {
        AppEvents.clear();
        Touches.clear();
        QuitRequested = false;
    }
};

} // namespace eng
