#pragma once

#include "engine/fx/Material.h"

#include <memory>
#include <vector>

namespace sightrun {

/// The authored materials of one renderer, slot by slot; a character model keeps one per renderer
/// so it can put them back after a locked look. Content record "MaterialsMapping".
struct MaterialsMapping {
    std::vector<std::shared_ptr<eng::Material>> Materials;
};

} // namespace sightrun
