/*
 * Joins one frame's input from the window and the scripted platform: events and touches are
 * appended, a quit from either counts, and the orientation follows the source that changed last.
 */
#include "app/WindowedPlatform.h"

namespace sightrun::app {

void WindowedPlatform::PollFrame(eng::FrameInput& input)
{
    _window.PollFrame(input);
    _scripted.PollFrame(_scriptedInput);
    input.AppEvents.insert(input.AppEvents.end(), _scriptedInput.AppEvents.begin(), _scriptedInput.AppEvents.end());
    input.Touches.insert(input.Touches.end(), _scriptedInput.Touches.begin(), _scriptedInput.Touches.end());
    input.QuitRequested = input.QuitRequested || _scriptedInput.QuitRequested;

    if (input.Orientation != _lastWindowOrientation) {
        _lastWindowOrientation = _orientation = input.Orientation;
    }
    // Tested after the window's, so a scripted rotation wins when both change in one frame.
    if (_scriptedInput.Orientation != _lastScriptedOrientation) {
        _lastScriptedOrientation = _orientation = _scriptedInput.Orientation;
    }
    input.Orientation = _orientation;
}

} // namespace sightrun::app
