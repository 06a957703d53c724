/*
 * Registers the base graphic's colour under "color" and its raycast switch.
 */
#include "engine/ui/Graphic.h"

namespace eng {

const AutoRegister Graphic::Registration([] {
    Register<Graphic>("Graphic").Field("color", &Graphic::_color).Field("raycastTarget", &Graphic::RaycastTarget);
});

} // namespace eng
