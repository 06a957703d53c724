// Feeds arbitrary stored texts to the player record's reader and to the start-up load that uses it.
// Besides crashes and sanitizer reports it stops on broken promises: a record that was read writes
// back to a text that reads as the same record, a refused text says why, and the start-up load
// either adopts the record or starts fresh with the unreadable text kept aside.

#include "engine/core/Log.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/GameValues.h"
#include "game/PlayerData.h"
#include "game/PlayerDataFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

namespace {

using sightrun::GameValues;
using sightrun::PlayerData;
using sightrun::PlayerDataFormat;

void Check(bool holds, const char* promise)
{
    if (!holds) {
        std::fprintf(stderr, "broken promise: %s\n", promise);
        std::abort();
    }
}

void CheckReader(const std::optional<PlayerData>& read, const std::string& error)
{
    if (!read) {
        Check(!error.empty(), "a refused text says why");
        return;
    }
    const std::string written = PlayerDataFormat::Write(*read);
    std::string againError;
    const std::optional<PlayerData> again = PlayerDataFormat::Read(written, againError);
    Check(again.has_value(), "the written text of a record that was read can be read");
    Check(*again == *read, "the written text reads as the same record");
    Check(PlayerDataFormat::Write(*again) == written, "writing is stable");
}

void CheckStartupLoad(const std::string& text, const std::optional<PlayerData>& read)
{
    GameValues::ResetStatics();
    eng::MemoryPreferenceStore store(
        std::map<std::string, std::string>{{std::string(GameValues::PlayerDataKey), text}});
    GameValues::LoadData(store);

    const std::optional<std::string> keptAside = store.GetString(GameValues::UnreadableDataKey);
    if (text.empty() || !read) {
        Check(GameValues::Data() == PlayerData{}, "an empty or unreadable text starts a fresh record");
        Check(text.empty() ? !keptAside.has_value() : keptAside == text, "an unreadable text is kept aside whole");
    } else {
        Check(GameValues::Data() == *read, "a readable text becomes the game's record");
        Check(!keptAside.has_value(), "a readable text is not kept aside");
    }
    for (const std::string& id : GameValues::Data().UnlockedCharacters) {
        Check(GameValues::IsCharacterUnlocked(id), "every stored unlocked character counts as unlocked");
    }
    Check(GameValues::Data().UnlockedCharacters.empty() || !GameValues::UnlockedCharacters().empty(),
          "the unlocked-character index is filled");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/)
{
    // Formatting still runs (it is part of what is tested); only the console stays quiet.
    eng::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<PlayerData> read = PlayerDataFormat::Read(text, error);
    CheckReader(read, error);
    CheckStartupLoad(text, read);
    return 0;
}
