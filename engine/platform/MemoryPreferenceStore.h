#pragma once
// A preference store that keeps its "durable" copy in memory: the default of headless runs and
// tests, which can look at what each save wrote and make saves fail. It has no writer thread: a
// background save is written at once and reported at the next poll, so tests stay in step.

#include "engine/platform/PreferenceStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class MemoryPreferenceStore final : public PreferenceStore {
public:
    MemoryPreferenceStore() = default;
    /// A store that already holds `stored`, as if saved by an earlier run.
    explicit MemoryPreferenceStore(const std::map<std::string, std::string>& stored);

    /// What the last successful saves left under `key`, or nothing.
    std::optional<std::string> SavedString(std::string_view key) const;
    /// Saves that succeeded, in the background or not.
    int SaveCount() const { return _saveCount; }
    /// While set, every save fails and changes nothing.
    void SetFailSaves(bool fail) { _failSaves = fail; }

protected:
    bool Commit(std::span<const Change> changes, std::string& error) override;

private:
    std::map<std::string, std::string, std::less<>> _saved;
    int _saveCount = 0;
    bool _failSaves = false;
};

} // namespace eng
