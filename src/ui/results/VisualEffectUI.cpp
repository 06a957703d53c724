/*
 * Plays two kinds of interface burst, each requested through a static signal and run as a routine
 * on this component. A sequence makes a copy of its effect, plays it and checks it once a frame
 * until it has ended. Coin bursts share member handles, so a new one replaces the last, while
 * unlock bursts keep theirs inside the routine. Both hold an `ActiveBurst`, which drives the flag
 * that callers wait on.
 */
#include "ui/results/VisualEffectUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/Template.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "ui/results/CoinFlight.h"

namespace sightrun {
namespace {

constexpr int CoinsBurstDelayFrames = 5;

// A system that is gone or being destroyed counts as finished, even if it would still report
// playing, so a wait on it ends.
bool BurstPlaying(const eng::Ref<eng::ParticleSystem>& system)
{
    const eng::ParticleSystem* live = system.Get();
    return live != nullptr && !live->IsDestroying() && live->IsPlaying();
}

bool FlightPlaying(const eng::Ref<CoinFlight>& flight)
{
    const CoinFlight* live = flight.Get();
    return live != nullptr && !live->IsDestroying() && live->IsPlaying();
}

} // namespace

/// Sets `AnimationActive` for as long as a burst sequence runs: its locals are destroyed when the
/// sequence ends, normally or cut short, and so is this.
class VisualEffectUI::ActiveBurst {
public:
    ActiveBurst() { AnimationActive = true; }
    ~ActiveBurst() { AnimationActive = false; }
    // Not copyable, since a copy's destructor would clear the flag while the sequence still runs.
    ActiveBurst(const ActiveBurst&) = delete;
    ActiveBurst& operator=(const ActiveBurst&) = delete;
};

const eng::AutoRegister VisualEffectUI::Registration([] {
    eng::Register<VisualEffectUI>("VisualEffectUI")
        .Field("_coinsFX", &VisualEffectUI::_coinsFX)
        .Field("_unlockCharacterFX", &VisualEffectUI::_unlockCharacterFX)
        .Field("_fxPosTransform", &VisualEffectUI::_fxPosTransform);
});

eng::ParticleSystem* VisualEffectUI::CurrentCoinsBurst() const
{
    return _particleSystem.Get();
}

CoinFlight* VisualEffectUI::CurrentCoinFlight() const
{
    return _coinFlight.Get();
}

void VisualEffectUI::ResetStatics()
{
    CoinsFX.Clear();
    UnlockCharacterFX.Clear();
    AnimationActive = false;
}

void VisualEffectUI::OnEnable()
{
    CoinsFX.SubscribeWhileEnabled(*this, [this] { SpawnCoinsFX(); });
    UnlockCharacterFX.SubscribeWhileEnabled(*this, [this](eng::Transform* target) {
        if (target != nullptr) {
            SpawnUnlockCharacterFX(*target);
        }
    });
}

void VisualEffectUI::SpawnCoinsFX()
{
    eng::StartRoutine(*this, CoinsSequence());
}

void VisualEffectUI::SpawnUnlockCharacterFX(eng::Transform& target)
{
    eng::StartRoutine(*this, UnlockCharacterSequence(eng::Ref<eng::Transform>(target)));
}

eng::Routine VisualEffectUI::CoinsSequence()
{
    // Held from before the delay, so the waiting frames already count as an active burst.
    const ActiveBurst active;
    for (int frame = 0; frame < CoinsBurstDelayFrames; ++frame) {
        co_await eng::NextFrame{};
    }
    // A finished coin burst stays in the scene until the next request removes it here.
    if (eng::SceneObject* previous = _coinsBurst.Get(); previous != nullptr && !previous->IsDestroying()) {
        GetWorld().Destroy(*previous);
    }
    // Emptied even when nothing new gets made: the accessors then return null and the wait below
    // ends at once.
    _coinsBurst.Reset();
    _particleSystem.Reset();
    _coinFlight.Reset();
    if (_coinsFX) {
        if (eng::SceneObject* copy = GetWorld().Instantiate(_coinsFX, _fxPosTransform.Get(), false)) {
            _coinsBurst = copy;
            // A burst is particles, coins flying to the counter, or both; it plays until all end.
            if (eng::ParticleSystem* system = copy->GetComponentInChildren<eng::ParticleSystem>()) {
                system->Play();
                _particleSystem = system;
            }
            if (CoinFlight* flight = copy->GetComponentInChildren<CoinFlight>()) {
                flight->Play();
                _coinFlight = flight;
            }
        }
    }
    // Reads the members, not locals: if a later request swaps the burst, an earlier sequence still
    // waiting here goes on to watch the new one.
    while (BurstPlaying(_particleSystem) || FlightPlaying(_coinFlight)) {
        co_await eng::NextFrame{};
    }
}

eng::Routine VisualEffectUI::UnlockCharacterSequence(eng::Ref<eng::Transform> target)
{
    const ActiveBurst active;
    // Local handles let several unlock bursts play side by side without replacing each other.
    eng::Ref<eng::SceneObject> copy;
    eng::Ref<eng::ParticleSystem> burst;
    if (_unlockCharacterFX && target) {
        if (eng::SceneObject* made = GetWorld().Instantiate(_unlockCharacterFX, target.Get(), false)) {
            copy = made;
            burst = made->GetComponentInChildren<eng::ParticleSystem>();
            if (burst) {
                burst->Play();
            }
        }
    }
    // A destroyed target takes the copy with it, which ends the wait.
    while (BurstPlaying(burst)) {
        co_await eng::NextFrame{};
    }
    // A copy without particles skips the wait and is destroyed here at once.
    if (eng::SceneObject* live = copy.Get(); live != nullptr && !live->IsDestroying()) {
        GetWorld().Destroy(*live);
    }
}

} // namespace sightrun
