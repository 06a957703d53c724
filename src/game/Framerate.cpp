#include "game/Framerate.h"

#include "engine/core/Time.h"

namespace sightrun {

const eng::AutoRegister Framerate::Registration([] {
    eng::Register<Framerate>("Framerate").Field("targetFrameRate", &Framerate::targetFrameRate);
});

void Framerate::Awake()
{
    eng::Time::SetTargetFrameRate(targetFrameRate);
}

} // namespace sightrun
