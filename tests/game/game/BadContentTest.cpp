// Copies of the shipped content with one bad value each, played headless in the real main scene:
// the value is reported once with its file, JSON path and what is wrong with it, and the game
// plays on as with the default. Each case plays a knock-out, a restart and a whole level.

#include "tests/game/game/RunFixture.h"

#include "game/GameValues.h"
#include "game/LevelConfig.h"
#include "game/level/LevelManager.h"
#include "settings/GameSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Edit = std::function<void(Json&)>;

// One frame at 60 frames per second plus 0.1 ms, about 0.01677 s. Events are seen at frame
// boundaries, so a two-second wait can measure up to a frame off; the margin absorbs float
// rounding.
constexpr float OneFrame = 1.0f / 60.0f + 1e-4f;

struct BadContent {
    // Becomes part of the temporary folder's name and the suffix of the generated test name, so it
    // must be unique in the table and use only letters, digits and underscores, as GoogleTest
    // requires.
    const char* Name;
    /// The content file changed, relative to the content folder.
    const char* File;
    /// What is changed in it.
    Edit Change;
    /// Fragments of the one error line that reports it: file, JSON path, reason.
    std::vector<std::string> Line;
};

// GoogleTest finds this overload through the parameter's namespace when it describes a case.
// Without it the struct would be printed as raw bytes.
void PrintTo(const BadContent& bad, std::ostream* out)
{
    *out << bad.Name;
}

/// Writes `value` (JSON text) at `pointer`.
Edit SetValue(const char* pointer, const char* value)
{
    // Captures the two raw pointers, so both strings must outlive the returned Edit; the table
    // passes literals. A number in the path indexes an array, as in /components/0. A non-const
    // lookup adds a missing object key instead of failing, so a mistyped last key would leave the
    // real value unchanged.
    return [pointer, value](Json& document) { document[Json::json_pointer(pointer)] = Json::parse(value); };
}

constexpr const char* GameSettingsFile = "assets/settings/GameSettings.json";
// The first level's configuration has the same file name in another folder, so for those two cases
// the JSON path is what tells the reports apart.
constexpr const char* FirstLevelScene = "scenes/levels/Level_01.json";

class BadContentTest : public RunFixture, public ::testing::WithParamInterface<BadContent> {
protected:
    ~BadContentTest() override
    {
        // The error_code overload keeps a failed removal from throwing, which would end the
        // program, since destructors are noexcept by default.
        std::error_code ignored;
        fs::remove_all(_copy, ignored);
    }

    /// A copy of the shipped content with the case's change, made the content folder.
    void UseChangedCopy(const BadContent& bad)
    {
        _copy = fs::temp_directory_path() / ("sightrun-bad-content-" + std::to_string(::getpid()) + "-" + bad.Name);
        // The process id and case name keep parallel runs apart, but ids are reused, and copying
        // onto files left by an earlier run would fail because no overwrite option is given.
        fs::remove_all(_copy);
        fs::copy(SIGHTRUN_CONTENT_DIR, _copy, fs::copy_options::recursive);
        const fs::path file = _copy / bad.File;
        // The temporary stream closes the file at the end of this statement, before it is opened
        // again for writing. Malformed JSON throws here and fails the case.
        Json document = Json::parse(std::ifstream(file));
        bad.Change(document);
        // This temporary stream also flushes and closes at the semicolon, so the changed file is
        // complete before the content root points to it.
        std::ofstream(file, std::ios::trunc) << document.dump(2);
        eng::Content::SetRoot(_copy);
    }

    /// Steps until a level has loaded and the runner waits at its start.
    void StartChangedGame()
    {
        // Set before the scene is built, because the manager launches a level as soon as it is
        // created.
        GameValues::SetCurrentLevel(0);
        ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
        ASSERT_TRUE(StepUntil(
            [] {
                return Runner() && Runner()->CurrentState() == State::Start && Runner()->PathFollower() &&
                       Runner()->PathFollower()->Road();
            },
            30))
            << "no level to play";
    }

    /// Steps one frame, failing when the runner's progress is not a number.
    bool StepChecked()
    {
        // Needs a living runner, which StartChangedGame waits for. EXPECT records a failure
        // without stopping, and the returned false ends the caller's loop, so a NaN is not
        // reported again for hundreds of frames.
        Step();
        const float progress = Runner()->Progress();
        EXPECT_TRUE(std::isfinite(progress)) << "progress " << progress;
        return std::isfinite(progress);
    }

    std::string AllErrors() const
    {
        std::string text;
        for (const std::string& line : Errors) {
            text += "\n  " + line;
        }
        return text;
    }

private:
    fs::path _copy;
};

TEST_P(BadContentTest, IsReportedOnceAndTheGamePlaysOn)
{
    const BadContent& bad = GetParam();
    UseChangedCopy(bad);
    StartChangedGame();
    // An ASSERT inside a helper leaves only that helper, so the case has to stop here itself.
    if (HasFatalFailure()) {
        return;
    }
    const int level = GameValues::CurrentLevel();
    const int coins = GameValues::Coins();

    // A knock-out reports the failure after the fail effect's two seconds.
    TouchToPlay();
    BlockRoadAhead(30.0f);
    bool knockedOut = false;
    // At most 600 frames, ten seconds at 60 per second. The flag is tested before StepChecked, so
    // no frame is stepped after the knock-out and the time read below belongs to that frame.
    for (int i = 0; i < 600 && !knockedOut && StepChecked(); ++i) {
        knockedOut = Runner()->CurrentState() == State::Destroy;
    }
    ASSERT_TRUE(knockedOut) << "the runner never reached the wall";
    const float knockedOutAt = eng::Time::TimeSinceStart();
    ASSERT_TRUE(StepUntil([&] { return !Trace.Of("LevelFailed").empty(); }, 600));
    EXPECT_NEAR(Trace.Of("LevelFailed").front().GameTime - knockedOutAt, 2.0f, OneFrame);

    // Restarted, the level plays to its end: the reward paid, the next level due, time back to normal.
    Hub::Restart.Fire();
    Step();
    Release();
    TouchToPlay();
    PassThroughObstacles(true);
    bool complete = false;
    for (int i = 0; i < 3000 && !complete && StepChecked(); ++i) {
        complete = Runner()->CurrentState() == State::Complete;
    }
    ASSERT_TRUE(complete) << "the level never completed";
    const int reward = Settings::GameSettings->GetInt(SettingsConst::CoinsPerLevelCompletion);
    // The sum below would also hold for a reward of -1000, so the sign needs its own check. The
    // reward is read from the settings in use, not from the changed file.
    EXPECT_GE(reward, 0);
    EXPECT_EQ(GameValues::Coins(), coins + reward);
    EXPECT_EQ(GameValues::CurrentLevel(), level + 1);
    EXPECT_EQ(Trace.Of("LevelComplete").size(), 1u);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
    const std::shared_ptr<LevelConfig> config = GameManager::Instance->CurrentLevelConfig();
    ASSERT_TRUE(config);
    // The expected count comes from the loaded configuration and not from the JSON, so it stays
    // right where a bad count was replaced.
    EXPECT_EQ(LevelManager::Instance->Fireworks().size(), static_cast<std::size_t>(config->FireworkParameters.Count));

    // Counted at the end, after load, knock-out, restart and finish, so a value reported again at
    // a later step raises the count to 2. A line counts only when it holds each fragment.
    int reports = 0;
    for (const std::string& line : Errors) {
        bool matches = true;
        for (const std::string& fragment : bad.Line) {
            matches = matches && line.find(fragment) != std::string::npos;
        }
        reports += matches ? 1 : 0;
    }
    EXPECT_EQ(reports, 1) << "errors:" << AllErrors();
}

// 1e39 fits the double that the JSON parser yields but exceeds the largest float, about 3.4e38,
// while 1e30 fits both; the two speeds cover an infinite and a huge finite float. Likewise
// 2000000000 fireworks still fit a 32-bit int, whose maximum is 2147483647, so that case is about
// the range and not about overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, BadContentTest,
    ::testing::Values(
        BadContent{"MoveSpeedZero",
                   GameSettingsFile,
                   SetValue("/fields/PlayerParameters/MoveSpeed", "0"),
                   {"GameSettings.json", "/fields/PlayerParameters/MoveSpeed", "outside the range 1 to 10000"}},
        BadContent{"MoveSpeedNegative",
                   GameSettingsFile,
                   SetValue("/fields/PlayerParameters/MoveSpeed", "-100"),
                   {"GameSettings.json", "/fields/PlayerParameters/MoveSpeed", "outside the range 1 to 10000"}},
        BadContent{"MoveSpeedHuge",
                   GameSettingsFile,
                   SetValue("/fields/PlayerParameters/MoveSpeed", "1e30"),
                   {"GameSettings.json", "/fields/PlayerParameters/MoveSpeed", "outside the range 1 to 10000"}},
        BadContent{"MoveSpeedInfinite",
                   GameSettingsFile,
                   SetValue("/fields/PlayerParameters/MoveSpeed", "1e39"),
                   {"GameSettings.json", "/fields/PlayerParameters/MoveSpeed", "outside the range 1 to 10000"}},
        BadContent{"SlowMoZero",
                   GameSettingsFile,
                   SetValue("/fields/CompleteEffectParameters/SlowMoTimeScale", "0"),
                   {"GameSettings.json", "/fields/CompleteEffectParameters/SlowMoTimeScale", "outside the range"}},
        BadContent{"SlowMoNegative",
                   GameSettingsFile,
                   SetValue("/fields/CompleteEffectParameters/SlowMoTimeScale", "-1"),
                   {"GameSettings.json", "/fields/CompleteEffectParameters/SlowMoTimeScale", "outside the range"}},
        BadContent{"SlowMoHuge",
                   GameSettingsFile,
                   SetValue("/fields/CompleteEffectParameters/SlowMoTimeScale", "1e9"),
                   {"GameSettings.json", "/fields/CompleteEffectParameters/SlowMoTimeScale", "outside the range"}},
        BadContent{"FailEffectForever",
                   GameSettingsFile,
                   SetValue("/fields/FailEffectParameters/Duration", "1e9"),
                   {"GameSettings.json", "/fields/FailEffectParameters/Duration", "outside the range"}},
        BadContent{"NegativeReward",
                   GameSettingsFile,
                   SetValue("/fields/localProperties/0/IntValue", "-1000"),
                   {"GameSettings.json", "/fields/localProperties/0/IntValue", "Coins_Per_Level_Completion",
                    "outside the range"}},
        BadContent{"SpinnerRotationZero",
                   "templates/obstacles/Spinner_Easy.json",
                   SetValue("/components/0/fields/rotationDuration", "0"),
                   {"Spinner_Easy.json", "/components/0/fields/rotationDuration", "outside the range"}},
        BadContent{"SpinnerRotationNegative",
                   "templates/obstacles/Spinner_Easy.json",
                   SetValue("/components/0/fields/rotationDuration", "-5"),
                   {"Spinner_Easy.json", "/components/0/fields/rotationDuration", "outside the range"}},
        BadContent{"TurnerRotationHuge",
                   "templates/obstacles/Turner_Easy.json",
                   SetValue("/components/0/fields/rotationDuration", "1e38"),
                   {"Turner_Easy.json", "/components/0/fields/rotationDuration", "outside the range"}},
        BadContent{"FireworksBillions",
                   "assets/levels/configs/Level_01.json",
                   SetValue("/fields/FireworkParameters/Count", "2000000000"),
                   {"Level_01.json", "/fields/FireworkParameters/Count", "outside the range"}},
        BadContent{"RoadPointTag99",
                   FirstLevelScene,
                   SetValue("/objects/0/children/5/components/0/fields/controlPointType", "99"),
                   {"Level_01.json", "/objects/0/children/5/components/0/fields/controlPointType",
                    "outside the range 0 to 3"}}),
    [](const ::testing::TestParamInfo<BadContent>& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sightrun::test
