/*
 * Turns press, move and release events, which may come several to a frame, into one touch per
 * finger and report. Events only update the stored finger; Report derives the phase from what
 * changed since the last report, then drops the fingers whose end it has told. A finger therefore
 * stays in the list for a while after it is lifted.
 */
#include "engine/platform/FingerTracker.h"

#include <algorithm>

namespace eng {

FingerTracker::Finger* FingerTracker::FindDown(FingerKey key)
{
    // A lifted finger waiting for its last report does not match, so the same key can go down
    // again meanwhile as a second entry.
    auto it =
        std::find_if(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.key == key && !f.ending; });
    return it != _fingers.end() ? &*it : nullptr;
}

const FingerTracker::Finger* FingerTracker::FindDown(FingerKey key) const
{
    return const_cast<FingerTracker*>(this)->FindDown(key);
}

void FingerTracker::Press(FingerKey key, Vec2 position, int fingerId)
{
    if (FindDown(key) == nullptr) {
        _fingers.push_back(Finger{key, fingerId, position, position, false, std::nullopt, false});
    }
}

void FingerTracker::Move(FingerKey key, Vec2 position)
{
    if (Finger* finger = FindDown(key)) {
        finger->position = position;
    }
}

void FingerTracker::Release(FingerKey key)
{
    if (Finger* finger = FindDown(key)) {
        finger->ending = TouchPhase::Ended;
    }
}

void FingerTracker::Cancel(FingerKey key)
{
    if (Finger* finger = FindDown(key)) {
        finger->ending = TouchPhase::Canceled;
    }
}

void FingerTracker::CancelAll()
{
    for (Finger& finger : _fingers) {
        if (!finger.ending) {
            finger.ending = TouchPhase::Canceled;
        }
    }
}

bool FingerTracker::IsDown(FingerKey key) const
{
    return FindDown(key) != nullptr;
}

int FingerTracker::LowestFreeId() const
{
    // Ends at the latest after as many steps as there are fingers, plus one: with ids 0 and 2
    // held, it returns 1.
    for (int id = 0;; ++id) {
        if (std::none_of(_fingers.begin(), _fingers.end(), [&](const Finger& f) { return f.id == id; })) {
            return id;
        }
    }
}

void FingerTracker::Report(std::vector<Touch>& touches)
{
    for (Finger& finger : _fingers) {
        Touch touch;
        touch.FingerId = finger.id;
        touch.Position = finger.position;
        touch.DeltaPosition = finger.position - finger.reportedPosition;
        // Pressed at (10, 10) and moved to (14, 10) before the first report, a finger begins at
        // (14, 10) with no delta. If it was lifted as well, its end waits for the second report.
        if (!finger.pressReported) {
            // A press and release within one frame still reports the press first.
            touch.Phase = TouchPhase::Began;
            touch.DeltaPosition = Vec2(0.0f);
            finger.pressReported = true;
        } else if (finger.ending) {
            touch.Phase = *finger.ending;
            finger.endReported = true;
        } else {
            touch.Phase = touch.DeltaPosition == Vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        finger.reportedPosition = finger.position;
        touches.push_back(touch);
    }
    // Erased after the loop, since removing entries inside it would invalidate the iteration.
    std::erase_if(_fingers, [](const Finger& f) { return f.endReported; });
}

} // namespace eng
