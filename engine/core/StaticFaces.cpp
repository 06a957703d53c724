/*
 * Puts the engine's process-wide state back by calling the reset of each static class in turn; it
 * holds no state itself, so a new static class needs its own line here.
 */
#include "engine/core/StaticFaces.h"

#include "engine/audio/Audio.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Time.h"
#include "engine/data/Content.h"
#include "engine/fx/PrimitiveMesh.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiStatics.h"

namespace eng {

void ResetStaticFaces()
{
    Time::Reset();
    Input::Reset();
    Content::Reset();
    Audio::Reset();
    Physics::Reset();
    VirtualCamera::ResetStatics();
    TweenManager::Reset();
    PrimitiveMeshes::Reset();
    Ui::ResetStatics();
}

} // namespace eng
