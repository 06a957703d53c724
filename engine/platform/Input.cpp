#include "engine/platform/Input.h"

#include <cassert>

namespace eng {
namespace {

struct InputState {
    std::vector<Touch> touches;
    DeviceOrientation orientation = DeviceOrientation::Portrait;
    bool multiTouch = false;
};

InputState& State()
{
    static InputState state;
    return state;
}

} // namespace

std::size_t Input::TouchCount()
{
    return State().touches.size();
}

const Touch& Input::GetTouch(std::size_t index)
{
    assert(index < State().touches.size());
    return State().touches[index];
}

DeviceOrientation Input::Orientation()
{
    return State().orientation;
}
bool Input::MultiTouchEnabled()
{
    return State().multiTouch;
}
void Input::SetMultiTouchEnabled(bool enabled)
{
    State().multiTouch = enabled;
}

void Input::Capture(const FrameInput& input)
{
    InputState& s = State();
    s.orientation = input.Orientation;
    s.touches.clear();
    for (const Touch& touch : input.Touches) {
        if (s.multiTouch || s.touches.empty()) {
            s.touches.push_back(touch);
        }
    }
}

void Input::Reset()
{
    InputState& s = State();
    s.touches.clear();
    s.orientation = DeviceOrientation::Portrait;
    s.multiTouch = false;
}

} // namespace eng
