#pragma once
// Holds the mesh its object's renderer draws. The mesh is shared and read-only: many filters may
// hold the same one (every unit box of a level holds the one shared box), and a filter that needs
// a different shape is given a different mesh rather than changing the one it holds.
//
// Content: {"type": "MeshFilter", "fields": {"primitive": "Box"}} — one of the unit primitives
// of `PrimitiveMesh.h`, sized by the object's scale.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/Mesh.h"
#include "engine/fx/PrimitiveMesh.h"

#include <memory>

namespace eng {

class MeshFilter final : public Component {
public:
    /// The mesh to draw, or null for none. A primitive named in content is fetched on first ask.
    const std::shared_ptr<const Mesh>& SharedMesh() const;
    /// Draws `mesh` from now on (null: nothing); the primitive setting is forgotten.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

    /// The unit primitive this filter shows, or `PrimitiveType::None` for a mesh given in code.
    PrimitiveType Primitive() const { return _primitive; }
    /// Shows the shared unit primitive of `type` (`None`: no mesh).
    void SetPrimitive(PrimitiveType type);

private:
    static const AutoRegister Registration;

    PrimitiveType _primitive = PrimitiveType::None;
    // Filled from `_primitive` when first asked for, since content sets only the enum.
    mutable std::shared_ptr<const Mesh> _mesh;
    mutable bool _resolved = false;
};

} // namespace eng
