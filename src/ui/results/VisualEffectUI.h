#pragma once
// The interface's bursts: coins flying to the counter when a rewarded video grants coins, and a burst at a
// shop item when a character is unlocked. Others ask for them through the two static signals and
// wait for the end of a burst while `AnimationActive` is set.
//
// The flag is cleared whenever a burst sequence ends, also when it is cut short (the effects
// object switched off, or the transform of an unlock burst destroyed), so a caller waiting on it
// never waits for ever. It is one flag for both kinds: when bursts overlap, the first to end
// clears it.

#include "core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <memory>

namespace eng {
class AutoRegister;
class ParticleSystem;
class Template;
class Transform;
} // namespace eng

namespace sightrun {

class CoinFlight;

class VisualEffectUI : public eng::Component {
public:
    /// Asks for a coin burst.
    static inline Signal<> CoinsFX{"CoinsFX"};
    /// Asks for an unlock burst at the given transform (null: nothing plays).
    static inline Signal<eng::Transform*> UnlockCharacterFX{"UnlockCharacterFX"};
    /// True while a burst sequence runs.
    static inline bool AnimationActive = false;

    /// Starts the coin sequence: five frames' wait, then a new burst replacing the last one.
    void SpawnCoinsFX();
    /// Starts the unlock sequence at `target`; the burst is destroyed when it has played.
    void SpawnUnlockCharacterFX(eng::Transform& target);

    /// The particles of the last coin burst created, or null.
    eng::ParticleSystem* CurrentCoinsBurst() const;
    /// The coins flying to the counter in the last coin burst created, or null.
    CoinFlight* CurrentCoinFlight() const;

    /// Ends every subscription of both signals and clears `AnimationActive` (tests).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    /// Listens to both signals while enabled.
    void OnEnable() override;

private:
    class ActiveBurst;

    eng::Routine CoinsSequence();
    eng::Routine UnlockCharacterSequence(eng::Ref<eng::Transform> target);

    // Content fields, in the order they are registered.
    std::shared_ptr<eng::Template> _coinsFX;
    std::shared_ptr<eng::Template> _unlockCharacterFX;
    eng::Ref<eng::Transform> _fxPosTransform;

    eng::Ref<eng::SceneObject> _coinsBurst;
    eng::Ref<eng::ParticleSystem> _particleSystem;
    eng::Ref<CoinFlight> _coinFlight;
};

} // namespace sightrun
