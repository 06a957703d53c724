#pragma once
// Shader property ids shared by the game's code.

#include "engine/fx/Material.h"

#include <string_view>

namespace sightrun {

struct ShaderConst {
    /// The main colour property. The engine's materials name their properties, so the name is
    /// the property's id.
    static constexpr std::string_view Color = eng::Material::ColorProperty;
};

} // namespace sightrun
