#pragma once
// The suitcase at the finish: on `OpenAnimation` it triggers its opening animation, pops its
// particles and plays its sound 1.2 s later, and reports the end 1.0 s after that (2.2 s of scaled
// time in all), so the level assembly knows when to complete the level.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/fx/Animator.h"

#include <cstdint>

namespace eng {
class AutoRegister;
class ParticleSystem;
} // namespace eng

namespace sightrun {

class Suitcase : public eng::Component {
public:
    /// Animation parameter id of the trigger "Launch".
    static constexpr std::int32_t Launch = eng::Animator::StringToHash("Launch");

    /// The suitcase's animation state machine; the opening is played without it.
    eng::Ref<eng::Animator> Animator;
    /// Played 1.2 s into the opening.
    eng::Ref<eng::ParticleSystem> ParticleEffect;

    /// True while an opening runs.
    bool IsActive() const { return _isActive; }
    /// Sets the "Launch" trigger and starts an opening sequence (a second call during an opening
    /// starts a second one; the first to end clears `IsActive`).
    void OpenAnimation();
    /// Plays `ParticleEffect`.
    void LaunchEffect();

    static const eng::AutoRegister Registration;

protected:
    void OnDisable() override;

private:
    eng::Routine OpeningCor();

    bool _isActive = false;
};

} // namespace sightrun
