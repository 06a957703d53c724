// The player record on disk, as a player's runs leave it: where the store lives, what the
// record looks like after a headless run, what survives between runs, and what a quit signal
// still saves.

#include "engine/core/Log.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A first run's record: the character catalogue has written back its default character.
constexpr const char* DefaultRecordText =
    R"({"Coins":0,"CurrentLevel":0,"CurrentCharacterId":"Tourist","AudioEnabled":true,"AdsAllowed":false,)"
    R"("AnalyticsAllowed":false,"GDPRShown":false,"SessionCount":0,"FirstRateUsShown":false,)"
    R"("RateUsPerformed":false,"RateUsCounter":0,"HasNewShopItems":false,"UnlockedAchievements":[],)"
    R"("NewAchievements":[],"UnlockedCharacters":[],"CharacterAdsWatched":[]})";

struct RunResult {
    int exitCode = -1; ///< -1 when the program did not exit on its own
    std::string output;
};

/// Runs the executable with `arguments`. With `pendingSignal` set, the program starts with that
/// signal already sent to it and blocked, as if it arrived at the first possible moment.
RunResult RunApp(const std::vector<std::string>& arguments, int pendingSignal = 0)
{
    std::vector<std::string> argv{SIGHTRUN_EXE};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> argvPointers;
    for (std::string& argument : argv) {
        argvPointers.push_back(argument.data());
    }
    argvPointers.push_back(nullptr);

    RunResult run;
    int fds[2];
    if (::pipe(fds) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (pendingSignal != 0) {
        sigset_t blocked;
        sigemptyset(&blocked);
        sigaddset(&blocked, pendingSignal);
        posix_spawnattr_setsigmask(&attributes, &blocked);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    }
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argvPointers[0], &actions, &attributes, argvPointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(fds[1]);
    if (spawned != 0) {
        ::close(fds[0]);
        return run;
    }
    if (pendingSignal != 0) {
        ::kill(pid, pendingSignal);
    }
    std::array<char, 4096> buffer{};
    ssize_t n = 0;
    while ((n = ::read(fds[0], buffer.data(), buffer.size())) > 0) {
        run.output.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class PersistenceTest : public ::testing::Test {
protected:
    PersistenceTest()
    {
        eng::Log::SetConsoleEnabled(false);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        Root = std::filesystem::temp_directory_path() /
               ("sightrun-e2e-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(Root);
        std::filesystem::create_directories(Root);
    }
    ~PersistenceTest() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Root, ec);
        eng::Log::Reset();
    }

    /// Leaves `entries` in the store of `directory`, as an earlier run would have.
    void Seed(const std::filesystem::path& directory, const std::map<std::string, std::string>& entries)
    {
        std::filesystem::create_directories(directory);
        std::string error;
        auto store = eng::OpenSqlitePreferenceStore(directory / std::string(eng::PreferenceFileName), error);
        ASSERT_NE(store, nullptr) << error;
        for (const auto& [key, value] : entries) {
            store->SetString(key, value);
        }
        ASSERT_TRUE(store->Save());
    }

    std::optional<std::string> Stored(const std::filesystem::path& directory, const std::string& key)
    {
        std::string error;
        auto store = eng::OpenSqlitePreferenceStore(directory / std::string(eng::PreferenceFileName), error);
        EXPECT_NE(store, nullptr) << error;
        return store ? store->GetString(key) : std::nullopt;
    }

    std::filesystem::path Root;
};

TEST_F(PersistenceTest, HeadlessRunLeavesTheCompactRecordInAPrivateStore)
{
    const std::filesystem::path data = Root / "new" / "data";
    const RunResult run = RunApp({"--headless", "--data-dir", data.string(), "--frames", "10"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("sightrun: ran 10 frames headless"), std::string::npos) << run.output;

    struct stat info {};
    ASSERT_EQ(::stat((data / "prefs.sqlite3").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_EQ(Stored(data, "PlayerDataKey"), DefaultRecordText);
}

TEST_F(PersistenceTest, RecordCarriesOverBetweenRunsInItsOwnForm)
{
    Seed(Root,
         {{"PlayerDataKey", R"({ "CurrentLevel": 3, "Coins": 42, "FromANewerGame": true })"}, {"OtherKey", "kept"}});
    ASSERT_EQ(RunApp({"--headless", "--data-dir", Root.string(), "--frames", "2"}).exitCode, 0);
    std::string expected = DefaultRecordText;
    expected.replace(expected.find(R"("Coins":0,"CurrentLevel":0)"), 26, R"("Coins":42,"CurrentLevel":3)");
    EXPECT_EQ(Stored(Root, "PlayerDataKey"), expected);
    EXPECT_EQ(Stored(Root, "OtherKey"), "kept");
}

TEST_F(PersistenceTest, UnreadableRecordIsKeptAsideWhenTheNewOneIsSaved)
{
    Seed(Root, {{"PlayerDataKey", "{\"Coins\":9"}});
    const RunResult run = RunApp({"--headless", "--data-dir", Root.string(), "--frames", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("PlayerDataKey.unreadable"), std::string::npos) << run.output;
    EXPECT_EQ(Stored(Root, "PlayerDataKey"), DefaultRecordText);
    EXPECT_EQ(Stored(Root, "PlayerDataKey.unreadable"), "{\"Coins\":9");
}

TEST_F(PersistenceTest, DefaultDataDirectoryIsUnderXdgDataHome)
{
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    ASSERT_NE(dataHome, nullptr);
    const std::filesystem::path data = std::filesystem::path(dataHome) / "sightrun";
    std::filesystem::remove_all(data);
    ASSERT_EQ(RunApp({"--headless", "--frames", "1"}).exitCode, 0);
    EXPECT_EQ(Stored(data, "PlayerDataKey"), DefaultRecordText);
}

TEST_F(PersistenceTest, StoreThatIsNotADatabaseIsRefusedAndLeftAlone)
{
    const std::string garbage = "my notes, not a database";
    std::ofstream(Root / "prefs.sqlite3") << garbage;
    const RunResult run = RunApp({"--headless", "--data-dir", Root.string(), "--frames", "1"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.output.find("Cannot open the preference store"), std::string::npos) << run.output;
    std::ifstream in(Root / "prefs.sqlite3");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);

    const RunResult blocked = RunApp({"--headless", "--data-dir", (Root / "prefs.sqlite3" / "sub").string()});
    EXPECT_NE(blocked.exitCode, 0);
    EXPECT_NE(blocked.output.find("Cannot create the data directory"), std::string::npos) << blocked.output;
}

TEST_F(PersistenceTest, QuitSignalEndsTheRunEarlyAndStillSaves)
{
    for (const int signal : {SIGINT, SIGTERM}) {
        const std::filesystem::path data = Root / std::to_string(signal);
        const RunResult run = RunApp({"--headless", "--data-dir", data.string(), "--frames", "1000000"}, signal);
        EXPECT_EQ(run.exitCode, 0) << "signal " << signal << ": " << run.output;
        EXPECT_EQ(run.output.find("ran 1000000 frames"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("sightrun: ran 0 frames headless"), std::string::npos) << run.output;
        // Stopped before the first frame: nothing has been chosen yet, but the record is there.
        EXPECT_EQ(Stored(data, "PlayerDataKey").value_or("").find(R"({"Coins":0,"CurrentLevel":0,)"), 0u)
            << "signal " << signal;
    }
}

} // namespace
