#include "engine/platform/HeadlessPlatform.h"

#include <algorithm>
#include <utility>

namespace eng {

HeadlessPlatform::Finger* HeadlessPlatform::FindFinger(int fingerId)
{
    auto it =
        std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == fingerId && !f.ending; });
    return it != _fingers.end() ? &*it : nullptr;
}

const HeadlessPlatform::Finger* HeadlessPlatform::FindFinger(int fingerId) const
{
    return const_cast<HeadlessPlatform*>(this)->FindFinger(fingerId);
}

void HeadlessPlatform::PressTouch(Vec2 position, int fingerId)
{
    if (FindFinger(fingerId) == nullptr) {
        _fingers.push_back(Finger{fingerId, position, position, true, std::nullopt});
    }
}

void HeadlessPlatform::MoveTouch(Vec2 position, int fingerId)
{
    if (Finger* finger = FindFinger(fingerId)) {
        finger->position = position;
    }
}

void HeadlessPlatform::ReleaseTouch(int fingerId)
{
    if (Finger* finger = FindFinger(fingerId)) {
        finger->ending = TouchPhase::Ended;
    }
}

void HeadlessPlatform::CancelTouch(int fingerId)
{
    if (Finger* finger = FindFinger(fingerId)) {
        finger->ending = TouchPhase::Canceled;
    }
}

bool HeadlessPlatform::IsTouching(int fingerId) const
{
    return FindFinger(fingerId) != nullptr;
}

void HeadlessPlatform::PollFrame(FrameInput& input)
{
    input.BeginFrame();
    input.AppEvents.swap(_pendingEvents);
    input.Orientation = _orientation;
    input.QuitRequested = std::exchange(_quitPending, false);

    for (Finger& finger : _fingers) {
        Touch touch;
        touch.FingerId = finger.id;
        touch.Position = finger.position;
        touch.DeltaPosition = finger.position - finger.reportedPosition;
        if (finger.justPressed) {
            // A press and release scripted in one frame still reports the press first.
            touch.Phase = TouchPhase::Began;
            touch.DeltaPosition = Vec2(0.0f);
            finger.justPressed = false;
        } else if (finger.ending) {
            touch.Phase = *finger.ending;
            finger.id = -1; // reported once; removed below
        } else {
            touch.Phase = touch.DeltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        finger.reportedPosition = finger.position;
        input.Touches.push_back(touch);
    }
    std::erase_if(_fingers, [](const Finger& f) { return f.id == -1; });
}

} // namespace eng
