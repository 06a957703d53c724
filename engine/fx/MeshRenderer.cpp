/*
 * Keeps a renderer's material slots and works out the values it shows. Slots hold shared materials
 * until InstanceMaterial swaps one for a private copy, which _instances remembers so that the same
 * copy is returned next time. The Resolve methods look in the property block first and the slot's
 * material second.
 */
#include "engine/fx/MeshRenderer.h"

#include <algorithm>

namespace eng {

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials)
{
    _materials = std::move(materials);
}

void MeshRenderer::AssignSharedMaterials(const std::vector<std::shared_ptr<Material>>& materials)
{
    _materials.assign(materials.begin(), materials.end());
}

void MeshRenderer::FillSharedMaterials(const std::shared_ptr<Material>& material)
{
    // With no slots yet this stores nothing, unlike SetSharedMaterial, which makes one.
    std::fill(_materials.begin(), _materials.end(), material);
}

std::shared_ptr<Material> MeshRenderer::SharedMaterial() const
{
    return _materials.empty() ? nullptr : _materials.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (_materials.empty()) {
        _materials.push_back(std::move(material));
    } else {
        _materials.front() = std::move(material);
    }
}

std::shared_ptr<Material> MeshRenderer::InstanceMaterial(std::size_t slot)
{
    if (slot >= _materials.size() || !_materials[slot]) {
        return nullptr;
    }
    std::shared_ptr<Material>& current = _materials[slot];
    // Ownership is decided by pointer, so a shared material put back in the slot is copied again.
    // With slots {A, A}, asking for slot 0 leaves slot 1 on A until it is asked for too.
    if (std::find(_instances.begin(), _instances.end(), current) != _instances.end()) {
        return current;
    }
    current = current->Clone();
    // Copies no longer in any slot are dropped so the list stays as long as the slots.
    std::erase_if(_instances, [&](const std::shared_ptr<Material>& instance) {
        return std::find(_materials.begin(), _materials.end(), instance) == _materials.end();
    });
    _instances.push_back(current);
    return current;
}

void MeshRenderer::SetPropertyBlock(const MaterialPropertyBlock& block)
{
    _block = block;
}

void MeshRenderer::ClearPropertyBlock()
{
    _block.Clear();
}

Color MeshRenderer::ResolveColor(std::string_view name, std::size_t slot) const
{
    // The block knows no slots, so an override applies to all of them, even a missing one, and an
    // override of zero still wins.
    if (_block.HasColor(name)) {
        return _block.GetColor(name);
    }
    return slot < _materials.size() && _materials[slot] ? _materials[slot]->GetColor(name) : Color(0.0f);
}

float MeshRenderer::ResolveFloat(std::string_view name, std::size_t slot) const
{
    if (_block.HasFloat(name)) {
        return _block.GetFloat(name);
    }
    return slot < _materials.size() && _materials[slot] ? _materials[slot]->GetFloat(name) : 0.0f;
}

} // namespace eng
