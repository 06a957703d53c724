#pragma once
// A durable key-value store of strings: the player's preferences and saved progress. Reads and
// writes work on an in-memory copy; `Save` makes every change since the last save durable at
// once, as one unit, so a crash keeps either all of a save or none of it.

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace eng {

class PreferenceStore {
public:
    PreferenceStore() = default;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    virtual ~PreferenceStore() = default;

    /// The text stored under `key`, or nothing when the key is not set.
    std::optional<std::string> GetString(std::string_view key) const;
    /// Stores `value` under `key`; durable from the next successful `Save`.
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    /// Removes `key` (nothing when it is not set); durable from the next successful `Save`.
    void DeleteKey(std::string_view key);

    /// Writes every change since the last successful save to durable storage before returning.
    /// On failure it logs why, keeps the changes and returns false; the next call retries them.
    bool Save();

protected:
    /// One key's new state: a value, or nothing for a deleted key.
    struct Change {
        std::string_view Key;
        const std::string* Value = nullptr;
    };

    /// Makes `changes` durable as one unit (all or none); true on success. Called by `Save`,
    /// also with no changes.
    virtual bool Commit(std::span<const Change> changes) = 0;
    /// Fills the in-memory copy with what the backend already holds (at open, before any use).
    void LoadEntry(std::string key, std::string value);

private:
    std::map<std::string, std::string, std::less<>> _values;
    std::set<std::string, std::less<>> _changed;
};

} // namespace eng
