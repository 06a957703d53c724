#pragma once
// Applies the loaded level's colours to its own object on every `LevelLoaded`: with `Ground` the
// ground colour as the camera's background, with `Isoline` the contour colour as the main colour
// of the mesh renderer's own material instance.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class Camera;
class MeshRenderer;
} // namespace eng

namespace sightrun {

class SetColorFromConfigToObject : public eng::Component {
public:
    /// Paint the camera on this object's background with `GroundColor`.
    bool Ground = false;
    /// Paint the mesh renderer on this object with `IsolineColor`.
    bool Isoline = false;

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void ApplyColors();

    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::MeshRenderer> _meshRenderer;
};

} // namespace sightrun
