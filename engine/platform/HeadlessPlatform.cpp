/*
 * Plays scripted input back through the same finger tracking that real input uses. Scripting calls
 * only store state, and PollFrame moves it into the frame's input.
 */
#include "engine/platform/HeadlessPlatform.h"

#include <utility>

namespace eng {
namespace {

/// Scripted fingers are named by the id they are reported with.
FingerKey KeyOf(int fingerId)
{
    return FingerKey{0, fingerId};
}

} // namespace

void HeadlessPlatform::PressTouch(Vec2 position, int fingerId)
{
    _fingers.Press(KeyOf(fingerId), position, fingerId);
}

void HeadlessPlatform::MoveTouch(Vec2 position, int fingerId)
{
    _fingers.Move(KeyOf(fingerId), position);
}

void HeadlessPlatform::ReleaseTouch(int fingerId)
{
    _fingers.Release(KeyOf(fingerId));
}

void HeadlessPlatform::CancelTouch(int fingerId)
{
    _fingers.Cancel(KeyOf(fingerId));
}

bool HeadlessPlatform::IsTouching(int fingerId) const
{
    return _fingers.IsDown(KeyOf(fingerId));
}

void HeadlessPlatform::PollFrame(FrameInput& input)
{
    input.BeginFrame();
    // BeginFrame has just emptied the input's list, so the swap delivers the pending events and
    // leaves an empty list behind for the next frame.
    input.AppEvents.swap(_pendingEvents);
    input.Orientation = _orientation;
    // Handed out once, while the separate `_quitRequested` flag stays set.
    input.QuitRequested = std::exchange(_quitPending, false);
    _fingers.Report(input.Touches);
}

} // namespace eng
