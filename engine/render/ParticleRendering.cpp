/*
 * Registers the blend enum's two values and the component's two fields under the names by which
 * content refers to them.
 */
#include "engine/render/ParticleRendering.h"

namespace eng {

const AutoRegister ParticleRendering::Registration([] {
    RegisterEnum<ParticleBlend>("ParticleBlend",
                                {{"Alpha", ParticleBlend::Alpha}, {"Additive", ParticleBlend::Additive}});
    Register<ParticleRendering>("ParticleRendering")
        .Field("blend", &ParticleRendering::Blend)
        .Field("round", &ParticleRendering::Round);
});

} // namespace eng
