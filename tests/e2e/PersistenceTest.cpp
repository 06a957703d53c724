// The player record on disk, as a player's runs leave it: where the store lives, what the
// record looks like after a headless run, what survives between runs, and what a quit signal
// still saves.

#include "tests/support/RunApp.h"
#include "tests/support/RunningApp.h"

#include "engine/core/Log.h"
#include "engine/platform/DataDirectoryLock.h"
#include "engine/platform/SqlitePreferenceStore.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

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

/// Runs the executable with `arguments` to its end. With `pendingSignal` set, the program starts
/// with that signal already sent to it and blocked, as if it arrived at the first possible moment.
RunResult RunApp(const std::vector<std::string>& arguments, int pendingSignal = 0)
{
    sightrun::test::RunningApp app(arguments, pendingSignal);
    RunResult run;
    if (app.Started()) {
        run.exitCode = app.Wait();
        run.output = app.Output();
    }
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
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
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

TEST_F(PersistenceTest, SecondRunOnTheSameDataDirectoryIsRefusedAndTouchesNothing)
{
    sightrun::test::RunningApp first({"--headless", "--data-dir", Root.string(), "--frames", "100000000"});
    ASSERT_TRUE(first.WaitForLine("level 1 loaded", sightrun::test::RunningApp::Clock::now() + std::chrono::minutes(2)))
        << first.Output();
    // The first run's start-up changes (its default character) are saved within a second.
    first.ReadUntil(sightrun::test::RunningApp::Clock::now() + std::chrono::seconds(1));
    const std::filesystem::path lockFile = Root / std::string(eng::LockFileName);
    std::ifstream lockIn(lockFile);
    const std::string holder(std::istreambuf_iterator<char>(lockIn), {});
    const auto storeTime = std::filesystem::last_write_time(Root / "prefs.sqlite3");

    const RunResult second = RunApp({"--headless", "--data-dir", Root.string(), "--frames", "1"});
    EXPECT_EQ(second.exitCode, 1) << second.output;
    EXPECT_NE(
        second.output.find("is in use by another running process (process " + holder.substr(0, holder.size() - 1)),
        std::string::npos)
        << second.output;
    EXPECT_EQ(second.output.find("sightrun: ran"), std::string::npos) << second.output;
    std::ifstream lockAgain(lockFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(lockAgain), {}), holder);
    EXPECT_EQ(std::filesystem::last_write_time(Root / "prefs.sqlite3"), storeTime);

    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(), 0) << first.Output();
    // The lock goes with its holder: the next run plays.
    EXPECT_EQ(RunApp({"--headless", "--data-dir", Root.string(), "--frames", "1"}).exitCode, 0);
}

TEST_F(PersistenceTest, ReadOnlyStoreIsPlayedOnAndAQuitWhoseLastSaveFailsExitsNonZero)
{
    Seed(Root, {{"PlayerDataKey", R"({"Coins":42})"}});
    const std::filesystem::path file = Root / "prefs.sqlite3";
    std::string asAnotherUser;
    if (::geteuid() == 0) {
        // Permissions do not stop root: the run is made by an ordinary user who owns the files.
        ASSERT_EQ(::chown(Root.c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        asAnotherUser = "setpriv --reuid=65534 --regid=65534 --clear-groups";
        // A checkout under a private folder (a fresh mktemp -d is 0700) cannot be read by that
        // user, and the run would fail on the missing content instead of the store.
        const std::string canRead = asAnotherUser + " test -r " SIGHTRUN_BUILT_CONTENT_DIR "/scenes/Game.json";
        if (std::system(canRead.c_str()) != 0) {
            GTEST_SKIP() << "the game and its content are not readable by the ordinary user 65534 here";
        }
    }
    ASSERT_EQ(::chmod(file.c_str(), 0400), 0);
    const sightrun::test::RunResult run =
        sightrun::test::RunApp("--headless --autoplay --frames 200 --data-dir " + Root.string(), asAnotherUser);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("is read-only: it is read, but nothing can be saved to it"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("the game retries"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Quitting without saving"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("sightrun: ran 200 frames"), std::string::npos) << run.output;
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    EXPECT_EQ(Stored(Root, "PlayerDataKey"), R"({"Coins":42})");
}

} // namespace
