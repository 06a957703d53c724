// The first level's "let go!" hint, on the shipped main scene and levels: when it shows, when it
// goes, and that a player who once passed an obstacle never sees it again, in a later run of the
// program on the same store too.

#include "tests/game/game/RunFixture.h"

#include "engine/platform/SqlitePreferenceStore.h"
#include "game/level/LevelManager.h"
#include "ui/FirstObstacleHint.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace sightrun::test {
namespace {

// Road units the runner covers in one frame at full speed, with room.
constexpr float FrameTravel = 2.5f;

/// Where along the road the hint was seen while the runner went past the first obstacle.
struct Sighting {
    std::optional<float> FirstShownAt;
    std::optional<float> LastShownAt;
    /// It went and came back while the runner went on.
    bool ShownTwice = false;
    /// The runner was knocked out on the way.
    bool KnockedOut = false;
};

class FirstObstacleHintTest : public RunFixture {
protected:
    FirstObstacleHint& Hint()
    {
        std::vector<FirstObstacleHint*> hints;
        for (std::size_t i = 0; i < GameScene->RootCount(); ++i) {
            GameScene->Root(i).GetComponentsInChildren(hints, true);
        }
        EXPECT_EQ(hints.size(), 1u);
        return *hints.front();
    }

    /// What the player sees: the hint's label on screen.
    bool Showing() { return Hint().Root && Hint().Root->ActiveInHierarchy(); }

    /// Holds the runner from the start until `beyond` road units past the end of danger zone
    /// `zone`, obstacles let through unless `solid`, noting where the hint showed.
    Sighting HoldPast(std::size_t zone, float beyond, bool solid = false)
    {
        Sighting seen;
        TouchToPlay();
        EXPECT_TRUE(StepUntilState(State::Launch, 10));
        PassThroughObstacles(!solid);
        const std::vector<DangerZone>& zones = LevelManager::Instance->DangerZones();
        EXPECT_GT(zones.size(), zone);
        const float until = zones.at(zone).To + beyond;
        bool wasShowing = false;
        for (int frame = 0; frame < 3000 && Position() < until; ++frame) {
            Step();
            if (Runner()->CurrentState() == State::Destroy) {
                seen.KnockedOut = true;
                Step();
                wasShowing = Showing();
                if (wasShowing) {
                    seen.LastShownAt = Position();
                }
                break;
            }
            const bool showing = Showing();
            if (showing) {
                seen.ShownTwice = seen.ShownTwice || (seen.FirstShownAt && !wasShowing);
                seen.FirstShownAt = seen.FirstShownAt.value_or(Position());
                seen.LastShownAt = Position();
            }
            wasShowing = showing;
        }
        return seen;
    }

    static float Position() { return Runner()->PathFollower()->AbsolutePosition(); }

    /// Serves a durable store in `file` from now on.
    void UseStoreIn(const std::filesystem::path& file)
    {
        std::string error;
        auto store = eng::OpenSqlitePreferenceStore(file, error);
        ASSERT_NE(store, nullptr) << error;
        Platform.SetPreferences(std::move(store));
    }
};

TEST_F(FirstObstacleHintTest, FreshStoreShowsItNearingTheFirstObstacleUntilItIsPassed)
{
    StartGame(0);
    EXPECT_FALSE(Showing());
    const DangerZone first = LevelManager::Instance->DangerZones().front();
    const float showFrom = first.From - Hint().ShowDistance;

    const Sighting seen = HoldPast(1, 5.0f);
    ASSERT_FALSE(seen.KnockedOut);
    ASSERT_TRUE(seen.FirstShownAt.has_value());
    EXPECT_GE(*seen.FirstShownAt, showFrom);
    EXPECT_LE(*seen.FirstShownAt, showFrom + FrameTravel);
    EXPECT_GE(*seen.LastShownAt, first.To - FrameTravel);
    EXPECT_LE(*seen.LastShownAt, first.To + FrameTravel);
    // Gone for good once passed: not back at the second obstacle.
    EXPECT_FALSE(seen.ShownTwice);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(Platform.Preferences().GetString(FirstObstacleHint::PassedKey), "1");
}

TEST_F(FirstObstacleHintTest, KnockedOutAtTheFirstObstacleHidesItButDoesNotCountAsPassed)
{
    StartGame(0);
    const DangerZone first = LevelManager::Instance->DangerZones().front();
    TouchToPlay();
    ASSERT_TRUE(StepUntilState(State::Launch, 10));
    ASSERT_TRUE(StepUntil([&] { return Position() >= first.From - 8.0f; }));
    EXPECT_TRUE(Showing());
    BlockRoadAhead(4.0f);
    ASSERT_TRUE(StepUntilState(State::Destroy, 60));
    Step();
    EXPECT_FALSE(Showing());
    EXPECT_FALSE(Hint().HasPassed());
    EXPECT_FALSE(Platform.Preferences().HasKey(FirstObstacleHint::PassedKey));
}

class FirstObstacleHintLaterLevelTest : public FirstObstacleHintTest, public ::testing::WithParamInterface<int> {};

TEST_P(FirstObstacleHintLaterLevelTest, LaterLevelsNeverShowIt)
{
    StartGame(GetParam());
    const Sighting seen = HoldPast(0, 5.0f);
    ASSERT_FALSE(seen.KnockedOut);
    EXPECT_FALSE(seen.FirstShownAt.has_value()) << "shown at " << seen.FirstShownAt.value_or(0.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstObstacleHintLaterLevelTest, ::testing::Values(1, 6));

TEST_F(FirstObstacleHintTest, PassedInOneRunIsNeverShownInTheNextRunOnTheSameStore)
{
    const std::filesystem::path directory =
        std::filesystem::temp_directory_path() / ("sightrun-hint-" + std::to_string(::getpid()));
    std::filesystem::remove_all(directory);
    std::filesystem::create_directories(directory);
    const std::filesystem::path file = directory / std::string(eng::PreferenceFileName);

    // The first run is a program of its own: a child process plays past the first obstacle,
    // waits until the store has everything on disk, and ends without any clean-up.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UseStoreIn(file);
        StartGame(0);
        const Sighting seen = HoldPast(0, 5.0f);
        if (!seen.FirstShownAt || seen.KnockedOut) {
            ::_exit(2);
        }
        const bool durable = StepUntil([&] { return !Platform.Preferences().HasUnsavedChanges(); }, 600);
        ::_exit(durable ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0) << "2: the first run never showed the hint; 3: it never saved";

    UseStoreIn(file);
    StartGame(0);
    EXPECT_TRUE(Hint().HasPassed());
    const Sighting seen = HoldPast(0, 5.0f);
    EXPECT_FALSE(seen.KnockedOut);
    EXPECT_FALSE(seen.FirstShownAt.has_value());
    std::filesystem::remove_all(directory);
}

} // namespace
} // namespace sightrun::test
