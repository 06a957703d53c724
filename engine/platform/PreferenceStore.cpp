/*
 * Keeps the working values apart from a batch of changes on its way to the backend. A save copies
 * the changed keys into the batch, starts the commit and later settles it, and one batch at most
 * is in hand at a time. Between start and settling, the batch and the error text belong to the
 * commit, which may run on the writer thread, while the caller goes on changing the working
 * values.
 */
#include "engine/platform/PreferenceStore.h"

#include "engine/core/Log.h"
#include "engine/platform/BackgroundWriter.h"

#include <utility>

namespace eng {

PreferenceStore::PreferenceStore() = default;

// Defined here, where BackgroundWriter is a complete type, as the unique_ptr needs to delete it.
PreferenceStore::~PreferenceStore() = default;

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
    // Only the key is noted; the value is looked up when a save starts. A key set three times
    // between saves is written once, with its last value.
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
    // A background save still in hand ends first: what it carries is older than what is left.
    CollectCommit(true);
    // If the batch collected above failed, its keys are back in `_changed`, so this batch carries
    // them again.
    HandChanges();
    StartCommit();
    return CollectCommit(true).value_or(false);
}

bool PreferenceStore::SaveInBackground()
{
    if (_inHand) {
        return false;
    }
    HandChanges();
    StartCommit();
    return true;
}

PreferenceStore::SaveOutcome PreferenceStore::PollBackgroundSave()
{
    if (!_inHand) {
        return SaveOutcome::None;
    }
    const std::optional<bool> outcome = CollectCommit(false);
    if (!outcome) {
        return SaveOutcome::Running;
    }
    return *outcome ? SaveOutcome::Saved : SaveOutcome::Failed;
}

bool PreferenceStore::HasUnsavedChanges() const
{
    return _inHand || !_changed.empty();
}

void PreferenceStore::LoadEntry(std::string key, std::string value)
{
    _values.insert_or_assign(std::move(key), std::move(value));
}

void PreferenceStore::UseBackgroundWriter()
{
    if (!_writer) {
        _writer = std::make_unique<BackgroundWriter>();
    }
}

void PreferenceStore::StopBackgroundWriter()
{
    // Settles the batch before the writer goes, so a failure is still logged.
    CollectCommit(true);
    _writer.reset();
}

void PreferenceStore::HandChanges()
{
    _handed.clear();
    _handed.reserve(_changed.size());
    for (const std::string& key : _changed) {
        // A changed key without a value was deleted, and is handed over as a deletion.
        const auto it = _values.find(key);
        _handed.push_back(
            HandedChange{key, it != _values.end() ? std::optional<std::string>(it->second) : std::nullopt});
    }
    _changed.clear();
    // Views last: `_handed` no longer moves.
    _handedViews.clear();
    _handedViews.reserve(_handed.size());
    for (const HandedChange& change : _handed) {
        _handedViews.push_back(Change{change.Key, change.Value ? &*change.Value : nullptr});
    }
    _inHand = true;
}

void PreferenceStore::StartCommit()
{
    if (_writer) {
        _writer->Start([this] { return Commit(_handedViews, _commitError); });
    } else {
        _inlineOutcome = Commit(_handedViews, _commitError);
    }
}

std::optional<bool> PreferenceStore::CollectCommit(bool wait)
{
    if (!_inHand) {
        return std::nullopt;
    }
    // Without a writer the outcome is there as soon as StartCommit returns, so `wait` makes no
    // difference.
    const std::optional<bool> outcome = _writer ? _writer->Collect(wait) : std::exchange(_inlineOutcome, std::nullopt);
    if (outcome) {
        Settle(*outcome);
    }
    return outcome;
}

void PreferenceStore::Settle(bool succeeded)
{
    _inHand = false;
    _lastSaveFailed = !succeeded;
    if (!succeeded) {
        // Logged here, on the caller's thread: the log is not the writer's to use.
        Log::Error("{}", _commitError.empty() ? std::string("Cannot save the preferences") : _commitError);
        // Only the keys go back. If a batch with "a" = 1 fails after the caller has set "a" to 2,
        // the next save looks the value up again and writes 2.
        for (HandedChange& change : _handed) {
            _changed.insert(std::move(change.Key));
        }
    }
    _commitError.clear();
    // The views point into `_handed`, so they go first.
    _handedViews.clear();
    _handed.clear();
}

} // namespace eng
