#include "game/Startup.h"

#include "core/Hub.h"
#include "core/UpdateManager.h"
#include "player/PlayerController.h"

namespace sightrun {

void Startup::Run(eng::World& world)
{
    UpdateManager::Init(world);
}

void Startup::ResetStatics()
{
    UpdateManager::Reset();
    Hub::Reset();
    PlayerController::Instance.Reset();
    PlayerController::StateChanged.Clear();
    PlayerController::SpeedChanged.Clear();
    PlayerController::DisableControlling = false;
}

} // namespace sightrun
