#pragma once
// The fingers a platform has seen go down, reported once per polled frame with the phase each is
// in: Began in the first report after the press (even when it was lifted again before that
// report), then Moved or Stationary, then Ended or Canceled once, after which it is forgotten.
// Both platforms keep their fingers here, so scripted fingers and real ones read the same.

#include "engine/math/Math.h"
#include "engine/platform/FrameInput.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace eng {

/// Which finger of which device, as the platform's events name it.
struct FingerKey {
    std::int64_t Device = 0;
    std::int64_t Finger = 0;

    bool operator==(const FingerKey&) const = default;
};

class FingerTracker {
public:
    /// Puts finger `key` down at `position`, reported as finger `fingerId`; nothing while it is
    /// down already.
    void Press(FingerKey key, Vec2 position, int fingerId);
    /// Moves finger `key` while it is down.
    void Move(FingerKey key, Vec2 position);
    /// Lifts finger `key` (Ended in the next report) while it is down.
    void Release(FingerKey key);
    /// The system takes finger `key` away (Canceled in the next report) while it is down.
    void Cancel(FingerKey key);
    /// Cancels every finger still down.
    void CancelAll();
    /// True from the press until the release or cancel.
    bool IsDown(FingerKey key) const;
    /// The lowest finger id no tracked finger holds (a lifted one not yet reported included), so
    /// that one finger at a time is always finger 0.
    int LowestFreeId() const;

    /// Appends one touch per tracked finger to `touches`, in the order they went down, and
    /// forgets the fingers whose end it reported.
    void Report(std::vector<Touch>& touches);

private:
    struct Finger {
        FingerKey key;
        int id = 0;
        Vec2 position{0.0f};
        Vec2 reportedPosition{0.0f};
        bool pressReported = false;
        std::optional<TouchPhase> ending; ///< Ended or Canceled, reported next
        bool endReported = false;         ///< forgotten at the end of this report
    };

    /// The finger `key` while it is down, or null.
    Finger* FindDown(FingerKey key);
    const Finger* FindDown(FingerKey key) const;

    std::vector<Finger> _fingers;
};

} // namespace eng
