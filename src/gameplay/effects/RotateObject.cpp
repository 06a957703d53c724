#include "gameplay/effects/RotateObject.h"

#include "engine/core/SceneObject.h"

namespace sightrun {

const eng::AutoRegister RotateObject::Registration([] {
    eng::Register<RotateObject>("RotateObject")
        .Field("rotateObj", &RotateObject::rotateObj)
        .Field("mySpeed", &RotateObject::mySpeed);
});

void RotateObject::Update()
{
    if (eng::SceneObject* target = rotateObj.Get()) {
        target->GetTransform().Rotate(mySpeed);
    }
}

} // namespace sightrun
