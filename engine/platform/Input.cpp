/*
 * Keeps one process-wide copy of the frame's touches and orientation for code that has no access
 * to the platform. Capture replaces the copy, and the getters read it until the next Capture or
 * Reset.
 */
#include "engine/platform/Input.h"

#include <cassert>

namespace eng {
namespace {

struct InputState {
    std::vector<Touch> touches;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    bool multiTouch = false;
};

InputState& InputStateInstance()
{
    static InputState state;
    return state;
}

} // namespace

std::size_t Input::TouchCount()
{
    return InputStateInstance().touches.size();
}

// The reference points into the snapshot, so it must not be kept past the next Capture or Reset.
const Touch& Input::GetTouch(std::size_t index)
{
    assert(index < InputStateInstance().touches.size());
    return InputStateInstance().touches[index];
}

DeviceOrientation Input::Orientation()
{
    return InputStateInstance().orientation;
}
bool Input::MultiTouchEnabled()
{
    return InputStateInstance().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled)
{
    InputStateInstance().multiTouch = enabled;
}

void Input::Capture(const FrameInput& input)
{
    InputState& s = InputStateInstance();
    s.orientation = input.Orientation;
    s.touches.clear();
    for (const Touch& touch : input.Touches) {
        // With multi-touch off, a frame with three touches keeps just the first in the list. The
        // setting is read here, so a change shows from the next Capture on.
        if (s.multiTouch || s.touches.empty()) {
            s.touches.push_back(touch);
        }
    }
}

void Input::Reset()
{
    InputState& s = InputStateInstance();
    s.touches.clear();
    s.orientation = DeviceOrientation::Portrait;
    s.multiTouch = false;
}

} // namespace eng
