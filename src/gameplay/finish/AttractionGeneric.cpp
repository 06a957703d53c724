/*
 * Registers the plain landmark base by name; it has no fields.
 */
#include "gameplay/finish/AttractionGeneric.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister AttractionGeneric::Registration([] { eng::Register<AttractionGeneric>("AttractionGeneric"); });

} // namespace sightrun
