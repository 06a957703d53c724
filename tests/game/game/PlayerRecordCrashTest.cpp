// The player record survives its writer being killed at any moment: a child process (forked,
// so that no program start-up slows the hundred rounds) saves a growing record in a loop and
// is killed with SIGKILL after a random number of saves it has reported through a pipe. After
// each kill the store opens, the record parses, and it is one of the versions written, no older
// than the last save the child reported as done.

#include "tests/game/GameFixture.h"

#include "engine/platform/SqlitePreferenceStore.h"
#include "game/GameValues.h"
#include "game/PlayerDataFormat.h"

#include <csignal>
#include <filesystem>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace sightrun::test {
namespace {

using PlayerRecordCrashTest = GameFixture;

/// Version n of the record: n coins and n achievements, so a record read back names its own
/// version and can be compared with what was written.
PlayerData RecordVersion(int version)
{
    PlayerData data;
    data.Coins = version;
    data.CurrentLevel = version / 3;
    for (int i = 1; i <= version; ++i) {
        data.UnlockedAchievements.push_back("achievement-" + std::to_string(i));
    }
    data.CharacterAdsWatched.push_back(AdsToIdCount{"robot", version});
    return data;
}

/// The child's work: continue the record from what the previous writer left and save the next
/// version, again and again, reporting each durable save's version on `progress`.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int progress)
{
    std::string error;
    auto store = eng::OpenSqlitePreferenceStore(file, error);
    if (!store) {
        ::_exit(1);
    }
    int version = 0;
    if (const auto text = store->GetString(GameValues::PlayerDataKey)) {
        std::vector<std::string> problems;
        if (const auto data = PlayerDataFormat::Read(*text, problems)) {
            version = data->Coins;
        }
    }
    while (true) {
        ++version;
        store->SetString(GameValues::PlayerDataKey, PlayerDataFormat::Write(RecordVersion(version)));
        if (!store->Save() || ::write(progress, &version, sizeof version) != static_cast<ssize_t>(sizeof version)) {
            ::_exit(1);
        }
    }
}

/// Forks the writer on `file`; returns its pid and sets `progress` to the read end of its reports.
pid_t StartWriter(const std::filesystem::path& file, int& progress)
{
    int fds[2];
    if (::pipe(fds) != 0) {
        return -1;
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        WriteUntilKilled(file, fds[1]);
    }
    ::close(fds[1]);
    progress = fds[0];
    return pid;
}

/// The next save the writer reports as done, or 0 when it reports nothing more.
int NextReport(int progress)
{
    int version = 0;
    std::size_t got = 0;
    while (got < sizeof version) {
        const ssize_t n = ::read(progress, reinterpret_cast<char*>(&version) + got, sizeof version - got);
        if (n <= 0) {
            return 0;
        }
        got += static_cast<std::size_t>(n);
    }
    return version;
}

/// Memory-backed when the machine has it: a killed process leaves its writes in the page cache
/// either way, so only the waits for the disk differ, and they are most of the test's time.
std::filesystem::path ScratchRoot()
{
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path();
}

TEST_F(PlayerRecordCrashTest, RecordIsWholeAfterEveryKill)
{
    constexpr int Kills = 100;
    const std::filesystem::path directory = ScratchRoot() / ("sightrun-crash-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const std::filesystem::path file = directory / std::string(eng::PreferenceFileName);

    std::mt19937 random(20240601u); // fixed: every run kills at the same report counts
    std::uniform_int_distribution<int> savesBeforeKill(1, 6);
    int lastReported = 0;
    for (int kill = 0; kill < Kills; ++kill) {
        int progress = -1;
        const pid_t writer = StartWriter(file, progress);
        ASSERT_GT(writer, 0);
        for (int saves = savesBeforeKill(random); saves > 0; --saves) {
            const int reported = NextReport(progress);
            ASSERT_GT(reported, lastReported) << "the writer stopped early (kill " << kill << ")";
            lastReported = reported;
        }
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        ::close(progress);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;

        std::string error;
        auto store = eng::OpenSqlitePreferenceStore(file, error);
        ASSERT_NE(store, nullptr) << error;
        const auto text = store->GetString(GameValues::PlayerDataKey);
        ASSERT_TRUE(text.has_value()) << "kill " << kill;
        std::vector<std::string> problems;
        const auto record = PlayerDataFormat::Read(*text, problems);
        ASSERT_TRUE(record.has_value() && problems.empty()) << "kill " << kill;
        EXPECT_GE(record->Coins, lastReported) << "a save reported as done was lost (kill " << kill << ")";
        EXPECT_EQ(*record, RecordVersion(record->Coins)) << "kill " << kill;
        lastReported = record->Coins;
    }
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace sightrun::test
