/*
 * Compares each frame's device orientation with the remembered one and raises an event when they
 * differ; Awake supplies the first value to compare with.
 */
#include "player/Orientation.h"

#include "engine/data/TypeRegistry.h"
#include "engine/platform/Input.h"

namespace sightrun {

const eng::AutoRegister Orientation::Registration([] { eng::Register<Orientation>("Orientation"); });

void Orientation::ResetStatics()
{
    ChangeOrientation.Clear();
}

void Orientation::Awake()
{
    // The orientation the device already has is not a change.
    _deviceOrientation = eng::Input::Orientation();
}

void Orientation::Update()
{
    const eng::DeviceOrientation current = eng::Input::Orientation();
    if (current == _deviceOrientation) {
        return;
    }
    // Remembered before the event fires, so one turn is announced once.
    _deviceOrientation = current;
    ChangeOrientation.Fire(current);
}

} // namespace sightrun
