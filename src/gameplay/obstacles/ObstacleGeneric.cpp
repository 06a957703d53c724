#include "gameplay/obstacles/ObstacleGeneric.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "gameplay/obstacles/DestroyEffect.h"
#include "player/PlayerController.h"

namespace sightrun {

const eng::AutoRegister ObstacleGeneric::Registration([] {
    eng::Register<ObstacleGeneric>("ObstacleGeneric").Field("PartsToHide", &ObstacleGeneric::PartsToHide);
});

void ObstacleGeneric::Awake()
{
    PlayerController::StateChanged.Subscribe(*this, [this](RunnerState newState) { OnStateChanged(newState); });

    std::vector<DestroyEffect*> effects;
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

void ObstacleGeneric::SetPartsActive(bool active)
{
    for (const eng::Ref<eng::SceneObject>& part : PartsToHide) {
        if (part) {
            part->SetActive(active);
        }
    }
}

} // namespace sightrun
