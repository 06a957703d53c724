#pragma once
// Base of the four obstacle kinds: follows the runner's state (moves from `Launch`, freezes at
// `Start`), and can be smashed, hidden and shown again by the runner. The motion itself lives in
// the kinds' `Play` and `Stop`.

#include "core/RunnerState.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/obstacles/ObstacleReach.h"

#include <initializer_list>

#include <vector>

namespace eng {
class AutoRegister;
class SceneObject;
class Transform;
} // namespace eng

namespace sightrun {

class DestroyEffect;

class ObstacleGeneric : public eng::Component {
public:
    /// Debris effects on this object and its active children, found when the obstacle awakes.
    std::vector<eng::Ref<DestroyEffect>> DestroyEffectObstacles;
    /// Visible and solid parts, switched off when smashed or hidden.
    std::vector<eng::Ref<eng::SceneObject>> PartsToHide;

    /// Smash: parts off, motion frozen, then every debris effect launched in order.
    virtual void Destroy();
    /// Freezes the motion where it is; nothing in the base.
    virtual void Stop();
    /// Starts or resumes the motion; nothing in the base.
    virtual void Play();
    /// Restores the parts and hides the debris; the motion stays frozen until the next `Play`.
    virtual void Show();
    /// Removes the obstacle without debris: parts off, motion frozen.
    virtual void Hide();

    /// Everywhere the obstacle's colliders can be over its whole motion, in the space of its own
    /// object, worked out from its parts and motion fields as they are now. The base has no
    /// motion: one box per collider of `PartsToHide`.
    virtual Reach SweptReach() const;

    static const eng::AutoRegister Registration;

protected:
    /// Subscribes to the runner's state and collects the debris effects.
    void Awake() override;

    /// Launch plays, Start stops; every other state leaves the obstacle as it is.
    void OnStateChanged(RunnerState newState);

    /// Appends one box per collider of `PartsToHide` to `out`, leaving out the parts whose
    /// transform is in `moving` (a kind adds those with their motion).
    void AddStillReach(Reach& out, std::initializer_list<const eng::Transform*> moving) const;

private:
    void SetPartsActive(bool active);
};

} // namespace sightrun
