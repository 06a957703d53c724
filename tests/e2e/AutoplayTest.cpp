// The bot: how it reads an obstacle's motion from what it has seen, and that it plays the shipped
// levels through like a careful player.

#include "app/Autoplay.h"
#include "app/ColliderTrack.h"
#include "core/Hub.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/services/AdNetworkScripted.h"
#include "game/GameManager.h"
#include "game/GameValues.h"
#include "integration/AdsController.h"
#include "player/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace sightrun {
namespace {

using app::ColliderTrack;

class AutoplayTest : public test::GameFixture {
protected:
    /// A box collider on an arm of a pivot, 4 units long and starting 1 unit from the pivot.
    eng::BoxCollider& MakeArm()
    {
        _pivot = &GameScene->CreateObject("Pivot");
        eng::SceneObject& arm = _pivot->CreateChild("Arm");
        arm.GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
        auto& box = arm.AddComponent<eng::BoxCollider>();
        box.SetSize({4.0f, 0.5f, 0.5f});
        return box;
    }

    /// Poses the pivot by `motion` at each 1/60 s from 0 to `seconds`, recording each pose.
    void Watch(ColliderTrack& track, float seconds, const std::function<void(eng::Transform&, float)>& motion)
    {
        for (int frame = 0; frame * (1.0f / 60.0f) <= seconds; ++frame) {
            const float t = frame * (1.0f / 60.0f);
            motion(_pivot->GetTransform(), t);
            track.Record(t);
            _watched = t;
        }
    }

    eng::SceneObject* _pivot = nullptr;
    float _watched = 0.0f;
};

void Spin(eng::Transform& pivot, float t)
{
    pivot.SetLocalPosition({10.0f, 0.0f, 5.0f});
    pivot.SetLocalEulerAngles({0.0f, 50.0f * t, 0.0f});
}

/// Out 0.5 s, still 0.7 s, back 0.3 s, still 0.5 s: a 2 s cycle that no steady motion explains.
float JawOffset(float t)
{
    const float phase = std::fmod(t, 2.0f);
    if (phase < 0.5f) {
        return 6.0f * phase;
    }
    if (phase < 1.2f) {
        return 3.0f;
    }
    if (phase < 1.5f) {
        return 3.0f - 10.0f * (phase - 1.2f);
    }
    return 0.0f;
}

TEST_F(AutoplayTest, ReadsASpinAboutAPointOffTheColliderAndPredictsIt)
{
    ColliderTrack track(MakeArm());
    Watch(track, 2.0f, Spin);
    EXPECT_EQ(track.Fit(0.05f), ColliderTrack::Motion::Unknown) << "trusted before it was watched long enough";

    ColliderTrack watched(*_pivot->Child(0).GetComponent<eng::BoxCollider>());
    Watch(watched, 3.5f, Spin);
    ASSERT_EQ(watched.Fit(0.05f), ColliderTrack::Motion::Uniform);
    for (const float ahead : {0.1f, 0.5f, 1.5f}) {
        Spin(_pivot->GetTransform(), _watched + ahead);
        const eng::Vec3 actual = _pivot->Child(0).GetTransform().Position();
        EXPECT_LT(glm::length(watched.ShapeAhead(ahead).Center - actual), 0.02f) << "ahead " << ahead;
    }
}

TEST_F(AutoplayTest, ReadsARepeatingMotionAndPredictsItsNextCycle)
{
    const auto jaw = [](eng::Transform& pivot, float t) { pivot.SetLocalPosition({JawOffset(t), 0.0f, 0.0f}); };
    ColliderTrack track(MakeArm());
    Watch(track, 4.5f, jaw);
    EXPECT_EQ(track.Fit(0.05f), ColliderTrack::Motion::Unknown) << "a cycle was claimed from too short a past";

    ColliderTrack watched(*_pivot->Child(0).GetComponent<eng::BoxCollider>());
    Watch(watched, 7.3f, jaw);
    ASSERT_EQ(watched.Fit(0.05f), ColliderTrack::Motion::Periodic);
    EXPECT_NEAR(watched.Period(), 2.0f, 0.01f);
    // Mid-way out, at rest open, on the way back and shut: a steady extrapolation gets these wrong.
    for (const float ahead : {0.15f, 0.5f, 0.95f, 1.2f}) {
        const float expected = 3.0f + JawOffset(_watched + ahead);
        EXPECT_NEAR(watched.ShapeAhead(ahead).Center.x, expected, 0.05f) << "ahead " << ahead;
    }
}

/// The seed the obstacles' phases are drawn from: `BOT_SEED` when set, else 6 (seeds 1 to 8 all
/// pass, none needing more than two attempts of a level).
std::uint32_t SeedForTest()
{
    const char* seed = std::getenv("BOT_SEED");
    return seed != nullptr ? static_cast<std::uint32_t>(std::atoi(seed)) : 6u;
}

class AutoplayLevelsTest : public test::GameFixture {
protected:
    AutoplayLevelsTest()
    {
        eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
        eng::Random::Seed(SeedForTest());
        FrameSeconds = 1.0f / 30.0f;
        Platform.SetFrameSeconds(FrameSeconds);
    }
};

// Minutes under the sanitizers, so it stays out of the default run; run it with
// --gtest_also_run_disabled_tests --gtest_filter='AutoplayLevelsTest.*' (some 15 seconds for the 24
// levels in a release build).
TEST_F(AutoplayLevelsTest, DISABLED_CompletesEveryLevelWithinThreeAttempts)
{
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
    ASSERT_TRUE(GameManager::Instance && GameManager::Instance->MainConfig());
    const int levelCount = GameManager::Instance->MainConfig()->LevelCount();
    app::Autoplay bot(Platform);
    // At most three attempts of each level, with every wait: far below a minute of play a level.
    const int maxFrames = 30 * 60 * levelCount;
    int frame = 0;
    for (; frame < maxFrames && !bot.Finished(); ++frame) {
        bot.BeforeFrame(World());
        Step();
    }
    ASSERT_TRUE(bot.Finished()) << "completed " << bot.CompletedLevels() << " level(s) in " << frame << " frames";
    ASSERT_EQ(bot.AttemptsByLevel().size(), static_cast<std::size_t>(levelCount));
    std::string attempts;
    for (const auto& [level, tries] : bot.AttemptsByLevel()) {
        EXPECT_LE(tries, 3) << "level " << level + 1;
        attempts += std::to_string(tries);
    }
    std::printf("attempts by level: %s (%d frames)\n", attempts.c_str(), frame);
}

class AutoplayPromptsTest : public test::GameFixture {
protected:
    AutoplayPromptsTest()
    {
        eng::Content::SetRoot(SIGHTRUN_BUILT_CONTENT_DIR);
        AdsController::UseNetwork(Network);
    }

    /// Frames with `bot` looking before each, until `done` or `seconds` have passed.
    template <typename Done>
    bool PlayUntil(app::Autoplay& bot, float seconds, Done done)
    {
        for (float t = 0.0f; t < seconds && !done(); t += FrameSeconds) {
            bot.BeforeFrame(World());
            Step();
        }
        return done();
    }

    static EScreenType TopType() { return UIManager::TopScreen()->ScreenType(); }
    static PlayerController::State RunnerState() { return PlayerController::Instance->CurrentState(); }

    std::shared_ptr<eng::ScriptedAdNetwork> Network = std::make_shared<eng::ScriptedAdNetwork>();
};

TEST_F(AutoplayPromptsTest, WaitsForTheNetworkThenContinuesTheNoticeBeforeItsFirstRun)
{
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
    app::Autoplay bot(Platform);
    // While the network starts, a notice may still be due: the bot stays in the lobby.
    PlayUntil(bot, 2.0f, [] { return false; });
    EXPECT_EQ(RunnerState(), PlayerController::State::Start);
    ASSERT_EQ(TopType(), EScreenType::MainMenuScreen);

    Network->CompleteInitialization(eng::ConsentDialogState::Applies);
    ASSERT_EQ(TopType(), EScreenType::GDPRScreen);
    PlayUntil(bot, app::Autoplay::PromptPauseSeconds * 0.5f, [] { return false; });
    EXPECT_EQ(TopType(), EScreenType::GDPRScreen) << "answered without the pause a player takes";
    ASSERT_TRUE(PlayUntil(bot, 2.0f, [&] { return bot.ConsentsAnswered() == 1; }));
    EXPECT_TRUE(GameValues::GDPRShown());
    EXPECT_EQ(Network->Recorded().UserConsent, true);
    EXPECT_TRUE(PlayUntil(bot, 2.0f, [] { return RunnerState() == PlayerController::State::Launch; }))
        << "the bot did not run after the notice";
    EXPECT_EQ(bot.ConsentsAnswered(), 1);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

class AutoplayRatingPromptTest : public AutoplayPromptsTest,
                                 public ::testing::WithParamInterface<app::Autoplay::Role> {};

TEST_P(AutoplayRatingPromptTest, TheBotThatPlaysTheScreensClosesTheRatingPromptAndTheSteeringOneLeavesIt)
{
    const bool closes = GetParam() == app::Autoplay::Role::PlaysEverything;
    GameValues::SetGDPRShown(true); // answered on an earlier start: no notice is due
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
    app::Autoplay bot(Platform, GetParam());
    Step();
    Hub::ShowRateUs.Fire("debug");
    ASSERT_EQ(TopType(), EScreenType::RateUsScreen);
    PlayUntil(bot, 2.0f, [&] { return bot.RatingPromptsClosed() > 0; });
    EXPECT_EQ(bot.RatingPromptsClosed(), closes ? 1 : 0);
    EXPECT_EQ(TopType(), closes ? EScreenType::MainMenuScreen : EScreenType::RateUsScreen);
    EXPECT_FALSE(GameValues::RateUsPerformed());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

INSTANTIATE_TEST_SUITE_P(Roles, AutoplayRatingPromptTest,
                         ::testing::Values(app::Autoplay::Role::PlaysEverything, app::Autoplay::Role::RunsToTheFinish),
                         [](const auto& info) {
                             return info.param == app::Autoplay::Role::PlaysEverything ? "PlaysEverything"
                                                                                       : "RunsToTheFinish";
                         });

} // namespace
} // namespace sightrun
