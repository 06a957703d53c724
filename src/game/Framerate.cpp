/*
 * Passes a frame rate, which data can set as `targetFrameRate`, to the engine when the component
 * awakes.
 */
#include "game/Framerate.h"

#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister Framerate::Registration([] {
    eng::Register<Framerate>("Framerate").Field("targetFrameRate", &Framerate::TargetFrameRate);
});

void Framerate::Awake()
{
    eng::Time::SetTargetFrameRate(TargetFrameRate);
}

} // namespace sightrun
