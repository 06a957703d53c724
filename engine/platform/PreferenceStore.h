#pragma once
// A durable key-value store of strings: the player's preferences and saved progress. Reads and
// writes work on an in-memory copy; a save makes every change since the last save durable as one
// unit, so a crash keeps either all of a save or none of it. A save either finishes before it
// returns (`Save`) or runs on the store's writer thread while the frames go on
// (`SaveInBackground`); saves are written in the order they were asked for.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class BackgroundWriter;

class PreferenceStore {
public:
    /// How the background save handed over last is doing; each ending is reported once.
    enum class SaveOutcome {
        None,    ///< none in hand, or its ending was reported already
        Running, ///< still being written
        Saved,   ///< durable now
        Failed,  ///< not written (logged); its changes wait for the next save
    };

    PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    virtual ~PreferenceStore();

    /// The text stored under `key`, or nothing when the key is not set.
    std::optional<std::string> GetString(std::string_view key) const;
    /// Stores `value` under `key`; durable from the next successful save.
    void SetString(std::string_view key, std::string value);
    bool HasKey(std::string_view key) const;
    /// Removes `key` (nothing when it is not set); durable from the next successful save.
    void DeleteKey(std::string_view key);

    /// Makes every change that is not durable yet durable before returning: waits for a
    /// background save still running, then writes what is left. On failure it logs why, keeps the
    /// changes and returns false; the next save retries them.
    bool Save();
    /// Hands every change since the last save to the writer and returns at once; the next
    /// `PollBackgroundSave` or `Save` learns how it went. False, with nothing handed over, while
    /// an earlier background save is still in hand.
    bool SaveInBackground();
    /// Where the background save handed over last stands (called once per frame by its user).
    SaveOutcome PollBackgroundSave();
    /// Some change is not durable yet: not saved, being written, or left by a failed save.
    bool HasUnsavedChanges() const;
    /// The last save that ended failed.
    bool LastSaveFailed() const { return _lastSaveFailed; }

protected:
    /// One key's new state: a value, or nothing for a deleted key.
    struct Change {
        std::string_view Key;
        const std::string* Value = nullptr;
    };

    /// Makes `changes` durable as one unit (all or none); true on success, else false with
    /// `error` saying which store failed and why. Called by the saves, also with no changes; on
    /// the writer thread once the store runs one (`UseBackgroundWriter`), so that it may touch
    /// only what it alone uses.
    virtual bool Commit(std::span<const Change> changes, std::string& error) = 0;
    /// Fills the in-memory copy with what the backend already holds (at open, before any use).
    void LoadEntry(std::string key, std::string value);
    /// From now on every commit runs on a thread of the store's own, background saves and the
    /// writes a `Save` waits for alike. Without it a background save is written at once.
    void UseBackgroundWriter();
    /// Lets a commit in hand finish and ends the writer thread. A store that runs one calls this
    /// first thing in its destructor, before anything its `Commit` uses is gone.
    void StopBackgroundWriter();

private:
    /// A change as handed to a save: copied, so that the writer never reads what the frame writes.
    struct HandedChange {
        std::string Key;
        std::optional<std::string> Value;
    };

    /// Moves every change since the last save into the batch in hand.
    void HandChanges();
    /// Commits the batch in hand: on the writer when there is one, else at once.
    void StartCommit();
    /// The batch's outcome when it is known (with `wait`: waits for it); settles it then.
    std::optional<bool> CollectCommit(bool wait);
    /// Ends the batch in hand: on failure its keys count as changed again and the error is logged.
    void Settle(bool succeeded);

    std::map<std::string, std::string, std::less<>> _values;
    std::set<std::string, std::less<>> _changed;
    std::vector<HandedChange> _handed;         ///< the batch being written; untouched meanwhile
    std::vector<Change> _handedViews;          ///< `_handed` as the backend sees it
    std::string _commitError;                  ///< written by the commit, read once it has ended
    std::optional<bool> _inlineOutcome;        ///< the ended batch of a store without a writer
    std::unique_ptr<BackgroundWriter> _writer; ///< null: commits run on the caller's thread
    bool _inHand = false;                      ///< a batch has been handed over and not settled
    bool _lastSaveFailed = false;
};

} // namespace eng
