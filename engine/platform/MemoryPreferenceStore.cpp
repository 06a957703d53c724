/*
 * Stands in for a durable store with a second map: the base class holds the working values, and a
 * commit copies the changes into `_saved`.
 */
#include "engine/platform/MemoryPreferenceStore.h"

namespace eng {

MemoryPreferenceStore::MemoryPreferenceStore(const std::map<std::string, std::string>& stored)
{
    for (const auto& [key, value] : stored) {
        // Filled on both sides, so the store opens with its working copy equal to the saved one
        // and no unsaved changes.
        _saved.emplace(key, value);
        LoadEntry(key, value);
    }
}

std::optional<std::string> MemoryPreferenceStore::SavedString(std::string_view key) const
{
    const auto it = _saved.find(key);
    if (it == _saved.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool MemoryPreferenceStore::Commit(std::span<const Change> changes, std::string& error)
{
    // Checked before anything is written, which keeps a failed save from leaving part of its
    // changes.
    if (_failSaves) {
        error = "Cannot save the preferences: saving is switched off in the memory store";
        return false;
    }
    for (const Change& change : changes) {
        // A null value marks a deleted key.
        if (change.Value != nullptr) {
            _saved.insert_or_assign(std::string(change.Key), *change.Value);
        } else if (const auto it = _saved.find(change.Key); it != _saved.end()) {
            _saved.erase(it);
        }
    }
    ++_saveCount;
    return true;
}

} // namespace eng
