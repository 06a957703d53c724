#pragma once
// Coins that fly from where they burst to the coin counter: the interface's coin reward. Its coins
// are interface elements under it, laid out where they burst; `Play` spreads them out from the
// burst's centre, then sends them one after another to `_to`, switching each off as it lands.
// The target is a point of the screen (anchor and offset in reference pixels) rather than an
// object, so one flight serves every screen whose counter sits there.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"

#include <vector>

namespace eng {
class AutoRegister;
class RectTransform;
} // namespace eng

namespace sightrun {

class CoinFlight : public eng::Component {
public:
    /// Starts the flight from the coins' laid-out places; a flight under way starts over.
    void Play();
    /// True from `Play` until the last coin has landed; a disable cuts the flight short.
    bool IsPlaying() const { return _flight.IsRunning(); }
    /// Seconds from `Play` until the last coin lands.
    float Duration() const;

    static const eng::AutoRegister Registration;

protected:
    /// Notes where the coins are laid out: every flight starts from there.
    void Awake() override;

private:
    /// One coin and where it is laid out (its place in the burst).
    struct Path {
        eng::Ref<eng::RectTransform> Coin;
        eng::Vec2 Anchor{0.0f};
        eng::Vec2 Offset{0.0f};
    };

    eng::Routine Fly();

    // Content fields, in the order they are registered.
    std::vector<eng::Ref<eng::RectTransform>> _coins;
    eng::Vec2 _to{0.0f, 1.0f};
    eng::Vec2 _toOffset{0.0f};
    float _spreadDuration = 0.3f;
    float _flightDuration = 0.6f;
    float _stagger = 0.05f;
    float _arc = 120.0f;

    std::vector<Path> _paths;
    eng::RoutineHandle _flight;
};

} // namespace sightrun
