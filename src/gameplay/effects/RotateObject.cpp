/*
 * Applies `MySpeed` once per frame without a delta time: 2 degrees make 120 a second at 60 frames,
 * but 60 at 30 frames.
 */
#include "gameplay/effects/RotateObject.h"

#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister RotateObject::Registration([] {
    eng::Register<RotateObject>("RotateObject")
        .Field("rotateObj", &RotateObject::RotateObj)
        .Field("mySpeed", &RotateObject::MySpeed);
});

void RotateObject::Update()
{
    if (eng::SceneObject* target = RotateObj.Get()) {
        target->GetTransform().Rotate(MySpeed);
    }
}

} // namespace sightrun
