/*
 * Copies the canvas transform set in content to a shared static on creation.
 */
#include "ui/GameUI.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister GameUI::Registration([] {
    eng::Register<GameUI>("GameUI").Field("_canvasTrm", &GameUI::_canvasTrm);
});

void GameUI::Awake()
{
    CanvasTrm = _canvasTrm;
}

} // namespace sightrun
