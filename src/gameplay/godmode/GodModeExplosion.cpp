#include "gameplay/godmode/GodModeExplosion.h"

#include "engine/core/SceneObject.h"

namespace sightrun {

const eng::AutoRegister GodModeExplosion::Registration([] {
    eng::Register<GodModeExplosion>("GodModeExplosion").Field("root", &GodModeExplosion::root);
});

void GodModeExplosion::Show()
{
    if (root) {
        root->SetActive(true);
    }
}

void GodModeExplosion::Hide()
{
    if (root) {
        root->SetActive(false);
    }
}

} // namespace sightrun
