/*
 * Stores overrides as name and value pairs in two unsorted vectors, searched from the front. Both
 * setters go through SetEntry, which replaces a known name or appends a new one, so a name occurs
 * at most once in each list. Reads give zero for an unknown name, and a colour and a float may
 * share a name without touching each other.
 */
#include "engine/fx/MaterialPropertyBlock.h"

#include <algorithm>

namespace eng {
namespace {

template <typename V>
auto FindEntry(std::vector<std::pair<std::string, V>>& entries, std::string_view name)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
}

// Const twin of the overload above, needed because the getters see const vectors.
template <typename V>
auto FindEntry(const std::vector<std::pair<std::string, V>>& entries, std::string_view name)
{
    return std::find_if(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == name; });
}

template <typename V>
void SetEntry(std::vector<std::pair<std::string, V>>& entries, std::string_view name, const V& value)
{
    if (auto it = FindEntry(entries, name); it != entries.end()) {
        it->second = value;
    } else {
        entries.emplace_back(std::string(name), value);
    }
}

} // namespace

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& value)
{
    SetEntry(_colors, name, value);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value)
{
    SetEntry(_floats, name, value);
}

Color MaterialPropertyBlock::GetColor(std::string_view name) const
{
    auto it = FindEntry(_colors, name);
    return it != _colors.end() ? it->second : Color(0.0f);
}

float MaterialPropertyBlock::GetFloat(std::string_view name) const
{
    auto it = FindEntry(_floats, name);
    return it != _floats.end() ? it->second : 0.0f;
}

bool MaterialPropertyBlock::HasColor(std::string_view name) const
{
    return FindEntry(_colors, name) != _colors.end();
}

bool MaterialPropertyBlock::HasFloat(std::string_view name) const
{
    return FindEntry(_floats, name) != _floats.end();
}

void MaterialPropertyBlock::Clear()
{
    // The name strings go as well, so the next set of a name appends it afresh.
    _colors.clear();
    _floats.clear();
}

} // namespace eng
