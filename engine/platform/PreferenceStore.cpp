#include "engine/platform/PreferenceStore.h"

#include <vector>

namespace eng {

std::optional<std::string> PreferenceStore::GetString(std::string_view key) const
{
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return std::nullopt;
    }
    return it->second;
}

void PreferenceStore::SetString(std::string_view key, std::string value)
{
    const auto it = _values.find(key);
    if (it != _values.end()) {
        it->second = std::move(value);
    } else {
        _values.emplace(std::string(key), std::move(value));
    }
    _changed.emplace(key);
}

bool PreferenceStore::HasKey(std::string_view key) const
{
    return _values.find(key) != _values.end();
}

void PreferenceStore::DeleteKey(std::string_view key)
{
    const auto it = _values.find(key);
    if (it == _values.end()) {
        return;
    }
    _values.erase(it);
    _changed.emplace(key);
}

bool PreferenceStore::Save()
{
    std::vector<Change> changes;
    changes.reserve(_changed.size());
    for (const std::string& key : _changed) {
        const auto it = _values.find(key);
        changes.push_back(Change{key, it != _values.end() ? &it->second : nullptr});
    }
    if (!Commit(changes)) {
        return false;
    }
    _changed.clear();
    return true;
}

void PreferenceStore::LoadEntry(std::string key, std::string value)
{
    _values.insert_or_assign(std::move(key), std::move(value));
}

} // namespace eng
