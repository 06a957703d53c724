#pragma once
// Colour and float values that override a renderer's materials for that renderer alone, without
// copying the materials. Setting a name that is already set overwrites it in place, so a block
// reused every frame allocates nothing once its names are known.

#include "engine/math/Math.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class MaterialPropertyBlock {
public:
    void SetColor(std::string_view name, const Color& value);
    void SetFloat(std::string_view name, float value);
    /// The value set under `name`, or zero when there is none.
    Color GetColor(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool HasColor(std::string_view name) const;
    bool HasFloat(std::string_view name) const;

    bool IsEmpty() const { return _colors.empty() && _floats.empty(); }
    /// Forgets every value (keeping the storage).
    void Clear();

    const std::vector<std::pair<std::string, Color>>& Colors() const { return _colors; }
    const std::vector<std::pair<std::string, float>>& Floats() const { return _floats; }

private:
    std::vector<std::pair<std::string, Color>> _colors;
    std::vector<std::pair<std::string, float>> _floats;
};

} // namespace eng
