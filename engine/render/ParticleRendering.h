#pragma once
// How the renderer blends the particles of a `ParticleSystem` on the same object. A system
// without one is alpha blended.
//
// Content: {"type": "ParticleRendering", "fields": {"blend": "Additive"}}.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace eng {

enum class ParticleBlend {
    Alpha,    ///< colour over the scene by the particle's alpha
    Additive, ///< colour added to the scene (glows; sparks and fireworks)
};

class ParticleRendering final : public Component {
public:
    ParticleBlend Blend = ParticleBlend::Alpha;
    /// Round soft sprites; off draws plain squares.
    bool Round = true;

private:
    static const AutoRegister Registration;
};

} // namespace eng
