#pragma once
// Draws its object's mesh with a list of materials, one per slot. The materials are shared
// assets; a property block, when set, overrides some of their values for this renderer only
// (the renderer keeps its own copy of the block). Drawing itself belongs to the renderer.
//
// Content: {"type": "MeshRenderer", "fields": {"materials": [{"asset": "assets/Materials/Ground"}]}}.

#include "engine/core/Component.h"
#include "engine/fx/Material.h"
#include "engine/fx/MaterialPropertyBlock.h"

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

namespace eng {

class MeshRenderer : public Component {
public:
    /// The materials, shared with every other user of the same assets.
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    /// The same, copying into the slots the renderer has: no allocation when it has as many.
    void AssignSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials);
    /// Puts `material` in every slot the renderer has, keeping their number; allocates nothing.
    void FillSharedMaterials(const std::shared_ptr<Material>& material);
    /// The first slot's material, or null.
    std::shared_ptr<Material> SharedMaterial() const;
    /// Puts `material` in the first slot (making one when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);

    /// This renderer's own copy of slot `slot`'s material, made on first use and put in the slot,
    /// so changing it changes no other renderer. Null when the slot is empty or missing.
    std::shared_ptr<Material> InstanceMaterial(std::size_t slot = 0);

    /// Copies `block`'s values as this renderer's overrides; an empty block removes them.
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    /// Removes the overrides: the renderer shows its materials' own values.
    void ClearPropertyBlock();
    bool HasPropertyBlock() const { return !_block.IsEmpty(); }
    /// Copies the current overrides into `out` (emptied first).
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }

    /// The colour drawn for property `name` of slot `slot`: the override if set, else the
    /// material's value (zero when there is neither).
    Color ResolveColor(std::string_view name, std::size_t slot = 0) const;
    float ResolveFloat(std::string_view name, std::size_t slot = 0) const;

private:
    friend void detail::RegisterEngineTypes();

    std::vector<std::shared_ptr<Material>> _materials;
    std::vector<std::shared_ptr<Material>> _instances;
    MaterialPropertyBlock _block;
};

} // namespace eng
