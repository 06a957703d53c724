#include "gameplay/finish/AttractionGeneric.h"

namespace sightrun {

const eng::AutoRegister AttractionGeneric::Registration([] { eng::Register<AttractionGeneric>("AttractionGeneric"); });

} // namespace sightrun
