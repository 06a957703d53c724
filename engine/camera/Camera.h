#pragma once
// A camera's lens. Rendering reads it; camera rigs and zoom effects change it.

#include "engine/core/Component.h"

namespace eng {

class Camera : public Component {
public:
    float FieldOfView = 60.0f; ///< vertical, in degrees
    float NearClip = 0.3f;
    float FarClip = 1000.0f;
    bool Orthographic = false;
    float OrthographicSize = 5.0f; ///< half the view's height, in world units
};

} // namespace eng
