/*
 * Registers the engine's camera, material and mesh renderer with the fields content may set. The
 * registry calls this first whenever it fills, so the program's own registrations come later and
 * replace an entry here if they reuse its name.
 */
#include "engine/data/detail/EngineTypes.h"

#include "engine/camera/Camera.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"

namespace eng::detail {

// Public members are written in content under their own names; private ones under a plain name.
void RegisterEngineTypes()
{
    // The strings are the keys content files use; changing one breaks files that contain it.
    Register<Camera>("Camera")
        .Field("FieldOfView", &Camera::FieldOfView)
        .Field("NearClip", &Camera::NearClip)
        .Field("FarClip", &Camera::FarClip)
        .Field("Orthographic", &Camera::Orthographic)
        .Field("OrthographicSize", &Camera::OrthographicSize)
        .Field("ClearColor", &Camera::ClearColor)
        .Field("CullingMask", &Camera::CullingMask);

    Register<Material>("Material")
        .Field("name", &Material::_name)
        .Field("colors", &Material::_colors)
        .Field("floats", &Material::_floats)
        .Field("mainTextureOffset", &Material::_mainTextureOffset);

    Register<MeshRenderer>("MeshRenderer").Field("materials", &MeshRenderer::_materials);
}

} // namespace eng::detail
