/*
 * Passes the developer key and debug switch that content gave the component to the run's
 * attribution service, in a single pass at its start.
 */
#include "integration/AttributionIntegration.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "engine/platform/Platform.h"
#include "integration/EventServices.h"

namespace sightrun {

const eng::AutoRegister AttributionIntegration::Registration([] {
    eng::Register<AttributionIntegration>("AttributionIntegration")
        .Field("DevKey", &AttributionIntegration::_devKey)
        .Field("_enableDebug", &AttributionIntegration::_enableDebug);
});

void AttributionIntegration::Start()
{
    eng::IInstallAttribution* attribution = EventServices::Attribution;
    if (attribution == nullptr) {
        return;
    }
    // The settings go in before the initialise call, which takes the key once more.
    attribution->SetDeveloperKey(_devKey);
    attribution->SetDebugMode(_enableDebug);
    const eng::Platform* platform = GetWorld().GetPlatform();
    // Without a platform the identifier is an empty string.
    attribution->SetApplicationId(platform != nullptr ? platform->ApplicationId() : std::string());
    attribution->Initialise(_devKey, Owner().Name());
}

} // namespace sightrun
