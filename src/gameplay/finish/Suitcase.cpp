/*
 * Runs the suitcase opening as a timed routine: the animation is triggered at once, the particles
 * and the sound follow after `PopDelay`, and the active flag drops after a further `EndDelay`,
 * about 2.2 seconds in all. The animator, the effect and the audio manager are each optional, and
 * the timing stays the same without them.
 */
#include "gameplay/finish/Suitcase.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "gameplay/AudioManager.h"

namespace sightrun {
namespace {

constexpr float PopDelay = 1.2f;
constexpr float EndDelay = 1.0f;

} // namespace

const eng::AutoRegister Suitcase::Registration([] {
    eng::Register<Suitcase>("Suitcase")
        .Field("animator", &Suitcase::Animator)
        .Field("particleEffect", &Suitcase::ParticleEffect);
});

void Suitcase::OnDisable()
{
    // Disabling ends the opening's routine; a suitcase left "active" would hold the level's
    // completion forever.
    _isActive = false;
}

void Suitcase::OpenAnimation()
{
    if (eng::Animator* stateMachine = Animator.Get()) {
        stateMachine->SetTrigger(Launch);
    }
    eng::StartRoutine(*this, OpeningCor());
}

void Suitcase::LaunchEffect()
{
    if (eng::ParticleSystem* effect = ParticleEffect.Get()) {
        effect->Play();
    }
}

eng::Routine Suitcase::OpeningCor()
{
    _isActive = true;
    float timer = PopDelay;
    while (true) {
        // Time is taken off before waiting, so the starting frame counts. With frames of 0.5
        // seconds the timer goes 0.7, 0.2, -0.3 and ends on the third pass.
        timer -= eng::Time::DeltaTime();
        if (timer <= 0.0f) {
            break;
        }
        co_await eng::NextFrame{};
    }
    LaunchEffect();
    if (AudioManager* audio = AudioManager::Instance.Get()) {
        audio->PlaySoundSuitcaseOpening();
    }
    // Starts afresh from `EndDelay`: what the first wait overran is not carried over.
    timer = EndDelay;
    while (true) {
        timer -= eng::Time::DeltaTime();
        if (timer <= 0.0f) {
            break;
        }
        co_await eng::NextFrame{};
    }
    _isActive = false;
}

} // namespace sightrun
