/*
 * Reads and overwrites a material's colours and floats in two separate maps, where a missing name
 * reads as zero, so only the Has methods tell an unset value from a stored zero.
 */
#include "engine/fx/Material.h"

namespace eng {

Color Material::GetColor(std::string_view name) const
{
    auto it = _colors.find(name);
    return it != _colors.end() ? it->second : Color(0.0f);
}

void Material::SetColor(std::string_view name, const Color& value)
{
    // The view itself is searched for, so a key string is built only when the name is new.
    if (auto it = _colors.find(name); it != _colors.end()) {
        it->second = value;
    } else {
        _colors.emplace(std::string(name), value);
    }
}

bool Material::HasColor(std::string_view name) const
{
    return _colors.find(name) != _colors.end();
}

float Material::GetFloat(std::string_view name) const
{
    auto it = _floats.find(name);
    return it != _floats.end() ? it->second : 0.0f;
}

void Material::SetFloat(std::string_view name, float value)
{
    if (auto it = _floats.find(name); it != _floats.end()) {
        it->second = value;
    } else {
        _floats.emplace(std::string(name), value);
    }
}

bool Material::HasFloat(std::string_view name) const
{
    return _floats.find(name) != _floats.end();
}

std::shared_ptr<Material> Material::Clone() const
{
    // Members are copied one by one, leaving the Asset base freshly constructed; a member added to
    // the class must be added here too.
    auto copy = std::make_shared<Material>();
    copy->_name = _name + " (Instance)";
    copy->_colors = _colors;
    copy->_floats = _floats;
    copy->_mainTextureOffset = _mainTextureOffset;
    return copy;
}

} // namespace eng
