/*
 * Ties a content enum to a shared mesh that is fetched late. Content fills only _primitive, and
 * SharedMesh turns it into a mesh on the first ask. The two setters store their mesh at once and
 * mark it resolved, so later asks skip the lookup.
 */
#include "engine/fx/MeshFilter.h"

namespace eng {

const AutoRegister MeshFilter::Registration([] {
    RegisterEnum<PrimitiveType>("PrimitiveType", {{"None", PrimitiveType::None},
                                                  {"Box", PrimitiveType::Box},
                                                  {"Sphere", PrimitiveType::Sphere},
                                                  {"Cylinder", PrimitiveType::Cylinder},
                                                  {"Capsule", PrimitiveType::Capsule},
                                                  {"Cone", PrimitiveType::Cone},
                                                  {"Plane", PrimitiveType::Plane},
                                                  {"Quad", PrimitiveType::Quad},
                                                  {"Torus", PrimitiveType::Torus}});
    Register<MeshFilter>("MeshFilter").Field("primitive", &MeshFilter::_primitive);
});

const std::shared_ptr<const Mesh>& MeshFilter::SharedMesh() const
{
    // The flag decides, not a null test: with None the mesh stays null, and that null is a final
    // answer too.
    if (!_resolved) {
        _resolved = true;
        if (_primitive != PrimitiveType::None) {
            _mesh = PrimitiveMeshes::Get(_primitive);
        }
    }
    return _mesh;
}

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh)
{
    _mesh = std::move(mesh);
    // Reset so that Primitive() does not go on reporting a shape that is no longer shown.
    _primitive = PrimitiveType::None;
    _resolved = true;
}

void MeshFilter::SetPrimitive(PrimitiveType type)
{
    _primitive = type;
    _mesh = PrimitiveMeshes::Get(type);
    _resolved = true;
}

} // namespace eng
