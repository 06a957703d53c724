/*
 * Keeps no shown-or-hidden flag: the active state of `Root` is the only record, so `Show` and
 * `Hide` can come in either order.
 */
#include "gameplay/godmode/GodModeExplosion.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister GodModeExplosion::Registration([] {
    eng::Register<GodModeExplosion>("GodModeExplosion").Field("root", &GodModeExplosion::Root);
});

void GodModeExplosion::Show()
{
    if (Root) {
        Root->SetActive(true);
    }
}

void GodModeExplosion::Hide()
{
    if (Root) {
        Root->SetActive(false);
    }
}

} // namespace sightrun
