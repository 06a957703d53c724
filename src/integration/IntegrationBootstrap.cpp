#include "integration/IntegrationBootstrap.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "integration/EventServices.h"

namespace sightrun {

void IntegrationBootstrap::Init(eng::World& world)
{
    // The pointer phase is the first work of a frame that every frame has (fixed steps may run
    // none), and it comes before the frame's starts, so the object's components start in the
    // first frame along with the main scene's.
    _firstFrame = world.Phase(eng::FramePhase::Pointer).Subscribe([&world] {
        _firstFrame.Dispose();
        Bootstrap(world);
    });
}

void IntegrationBootstrap::Bootstrap(eng::World& world)
{
    if (_done) {
        return;
    }
    if (EventServices::Analytics == nullptr && EventServices::Attribution == nullptr &&
        EventServices::Social == nullptr) {
        return;
    }
    _done = true;
    // A template that cannot be loaded is reported by the loader; the run goes on unrecorded.
    if (eng::SceneObject* integration = world.Instantiate(eng::AssetDatabase::LoadTemplate(TemplatePath))) {
        integration->SetSurvivesUnload(true);
    }
}

void IntegrationBootstrap::Reset()
{
    _firstFrame.Dispose();
    _done = false;
}

} // namespace sightrun
