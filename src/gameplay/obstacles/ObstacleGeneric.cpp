/*
 * Drives an obstacle from the runner's state and switches its parts and debris on and off. `Awake`
 * subscribes to state changes and gathers the debris effects; after that a state change reaches
 * the virtual `Play` or `Stop`, so a kind's own motion answers. Smashing, hiding and showing walk
 * the two reference lists, skipping entries that are null. The reach methods turn the parts'
 * colliders into ground shapes for the base and for the kinds that build on it.
 */
#include "gameplay/obstacles/ObstacleGeneric.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/obstacles/DestroyEffect.h"
#include "player/PlayerController.h"

#include <algorithm>

namespace sightrun {

const eng::AutoRegister ObstacleGeneric::Registration([] {
    eng::Register<ObstacleGeneric>("ObstacleGeneric").Field("PartsToHide", &ObstacleGeneric::PartsToHide);
});

void ObstacleGeneric::Awake()
{
    PlayerController::StateChanged.Subscribe(*this, [this](RunnerState newState) { OnStateChanged(newState); });

    std::vector<DestroyEffect*> effects;
    // Runs once, on awaking: an effect added later, or on a child that is inactive now, is not in
    // the list and will not launch.
    Owner().GetComponentsInChildren(effects, false);
    DestroyEffectObstacles.assign(effects.begin(), effects.end());
}

void ObstacleGeneric::OnStateChanged(RunnerState newState)
{
    switch (newState) {
    case RunnerState::Launch: Play(); break;
    case RunnerState::Start: Stop(); break;
    default: break;
    }
}

void ObstacleGeneric::Destroy()
{
    SetPartsActive(false);
    Stop();
    for (const eng::Ref<DestroyEffect>& effect : DestroyEffectObstacles) {
        if (effect) {
            effect->Launch();
        }
    }
}

void ObstacleGeneric::Stop() {}

void ObstacleGeneric::Play() {}

void ObstacleGeneric::Show()
{
    SetPartsActive(true);
    for (const eng::Ref<DestroyEffect>& effect : DestroyEffectObstacles) {
        if (effect) {
            effect->Hide();
        }
    }
}

void ObstacleGeneric::Hide()
{
    SetPartsActive(false);
    Stop();
}

Reach ObstacleGeneric::SweptReach() const
{
    Reach reach;
    AddStillReach(reach, {});
    return reach;
}

void ObstacleGeneric::AddStillReach(Reach& out, std::initializer_list<const eng::Transform*> moving) const
{
    std::vector<eng::Vec3> corners;
    for (const eng::Ref<eng::SceneObject>& part : PartsToHide) {
        const eng::SceneObject* object = part.Get();
        // The null test must come first, as the search takes the object's transform. `moving` may
        // itself hold null for an unset part; that matches no transform and leaves the others in.
        if (object == nullptr || std::find(moving.begin(), moving.end(), &object->GetTransform()) != moving.end()) {
            continue;
        }
        const eng::Transform& transform = object->GetTransform();
        // The buffer is shared by all parts, so it is emptied to keep one part's corners from
        // being boxed again with the next.
        corners.clear();
        AddColliderCorners(GetTransform(), transform, transform.LocalPosition(), transform.LocalRotation(), corners);
        // One box per collider: eight corners each.
        for (std::size_t first = 0; first + 8 <= corners.size(); first += 8) {
            out.push_back(ReachShape::BoxAround({corners.begin() + static_cast<std::ptrdiff_t>(first),
                                                 corners.begin() + static_cast<std::ptrdiff_t>(first + 8)}));
        }
    }
}

void ObstacleGeneric::SetPartsActive(bool active)
{
    for (const eng::Ref<eng::SceneObject>& part : PartsToHide) {
        if (part) {
            part->SetActive(active);
        }
    }
}

} // namespace sightrun
