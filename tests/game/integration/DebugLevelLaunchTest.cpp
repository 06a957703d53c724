// "Launch Level" pressed at any moment of a level of the shipped game: in the lobby, during a
// knock-out, on the failed screen, during god mode, the finish's fireworks and slow motion, the
// suitcase's opening and on the complete screen. The level launched is as clean as one reached by
// playing: its numbers, the runner at its start, no fireworks, god mode off, the camera back on
// the runner, normal time and the lobby alone on the screen stack.

#include "tests/game/game/RunFixture.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/OptionsTab.h"
#include "engine/ui/Text.h"
#include "game/level/LevelManager.h"
#include "gameplay/finish/Firework.h"
#include "gameplay/godmode/GodModeManager.h"
#include "integration/DebugOptions.h"
#include "ui/UIManager.h"
#include "ui/results/LevelFailedScreen.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;

class DebugLevelLaunchTest : public RunFixture {
protected:
    /// Types `level` into the panel's level field and presses "Launch Level".
    static void LaunchFromPanel(int level)
    {
        const eng::OptionsTab tab = DebugOptions::Current().Describe();
        for (const eng::OptionsMember& member : tab.Members) {
            if (member.DisplayName == DebugOptions::LevelNumber && member.IntField) {
                member.IntField->Set(member.IntField->Clamp(level));
            }
        }
        for (const eng::OptionsMember& member : tab.Members) {
            if (member.DisplayName == DebugOptions::LaunchLevel && member.Press) {
                member.Press();
            }
        }
    }

    /// The text of the in-game screen's label at `path` (below the screen's root).
    static std::string HudText(std::string_view path)
    {
        BaseScreen* hud = UIManager::GetScreen(EScreenType::InGameScreen);
        eng::SceneObject* label = hud != nullptr ? hud->Owner().Find(path) : nullptr;
        const eng::Text* text = label != nullptr ? label->GetComponent<eng::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "(no label)";
    }

    /// The main camera's brain.
    eng::CameraBrain* Brain()
    {
        eng::SceneObject* camera = GameScene->Find("Main Camera");
        return camera != nullptr ? camera->GetComponent<eng::CameraBrain>() : nullptr;
    }

    /// The level's fireworks that are playing.
    static int FireworksPlaying()
    {
        int playing = 0;
        if (LevelManager* level = LevelManager::Instance.Get()) {
            for (const eng::Ref<Firework>& firework : level->Fireworks()) {
                const auto* particles = firework ? firework->GetComponent<eng::ParticleSystem>() : nullptr;
                playing += particles != nullptr && particles->IsPlaying() ? 1 : 0;
            }
        }
        return playing;
    }

    /// The screens whose root is on.
    static std::vector<std::string> ScreensOn()
    {
        std::vector<std::string> on;
        const eng::SceneObject* root = UIManager::ScreensRoot();
        for (std::size_t i = 0; root != nullptr && i < root->ChildCount(); ++i) {
            const eng::SceneObject& child = root->Child(i);
            if (const auto* screen = child.GetComponent<BaseScreen>(); screen != nullptr && child.ActiveSelf()) {
                on.emplace_back(ToString(screen->ScreenType()));
            }
        }
        return on;
    }
};

/// Where in a level of the shipped game the launch is pressed.
struct LaunchCase {
    const char* Name;
    /// How the run goes: not at all (the lobby), into a wall, or through every obstacle.
    enum class Run { None, IntoAWall, ClearRoad } How = Run::None;
    /// The runner state the run is played to (ignored by `Run::None` and `UntilGodMode`).
    PlayerController::State Until = PlayerController::State::Start;
    /// Play until god mode is on instead.
    bool UntilGodMode = false;
    /// A first knock-out continued by a granted video comes before.
    bool ContinuedBefore = false;
    /// Frames past the moment reached.
    int FramesInto = 0;
};

void PrintTo(const LaunchCase& c, std::ostream* os)
{
    *os << c.Name;
}

class DebugLevelLaunchCaseTest : public DebugLevelLaunchTest, public ::testing::WithParamInterface<LaunchCase> {
protected:
    void Reach(const LaunchCase& c)
    {
        if (c.How == LaunchCase::Run::None) {
            return;
        }
        TouchToPlay();
        if (c.ContinuedBefore) {
            BlockRoadAhead(30.0f);
            ASSERT_TRUE(StepUntilState(State::Fail));
            Step(60);
            auto* failed = dynamic_cast<LevelFailedScreen*>(UIManager::GetScreen(EScreenType::LevelFailedScreen));
            ASSERT_NE(failed, nullptr);
            failed->PerformContinue(); // what a granted video does
            Release();
            TouchToPlay();
        }
        if (c.How == LaunchCase::Run::IntoAWall) {
            BlockRoadAhead(30.0f);
        } else {
            PassThroughObstacles(true);
        }
        if (c.UntilGodMode) {
            ASSERT_TRUE(StepUntil([] { return GodModeManager::Active(); }, 900));
        } else {
            ASSERT_TRUE(StepUntilState(c.Until));
        }
        Step(c.FramesInto);
    }
};

TEST_P(DebugLevelLaunchCaseTest, LevelThreeStartsCleanShowingThreeAndFour)
{
    StartGame(0);
    const float startFov = Brain() != nullptr && Brain()->ActiveVirtualCamera() != nullptr
                               ? Brain()->ActiveVirtualCamera()->FieldOfView
                               : 0.0f;
    ASSERT_NO_FATAL_FAILURE(Reach(GetParam()));
    // The tester's finger is on the panel, not on the game.
    Release();
    const std::size_t loadsBefore = Trace.Of("LevelLoaded").size();
    const std::size_t continues = Trace.Of("Continue").size();
    const std::size_t restarts = Trace.Of("Restart").size();

    LaunchFromPanel(3);
    ASSERT_TRUE(StepUntil([&] { return Trace.Of("LevelLoaded").size() > loadsBefore; }, 10));
    // Longer than anything of the old level could still run (the knock-out, the fade-outs, the
    // fireworks and the suitcase).
    Step(240);

    EXPECT_EQ(Trace.Of("LevelLoaded").back().Payload, "2");
    EXPECT_EQ(GameValues::CurrentLevel(), 2);
    EXPECT_EQ(HudText("Top/CurrentLevel/Text"), "3");
    EXPECT_EQ(HudText("Top/NextLevel/Text"), "4");
    ASSERT_NE(Runner(), nullptr);
    EXPECT_EQ(Runner()->CurrentState(), State::Start);
    EXPECT_FLOAT_EQ(Runner()->Progress(), 0.0f);
    EXPECT_EQ(FireworksPlaying(), 0);
    EXPECT_FALSE(GodModeManager::Active());
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f);
    ASSERT_NE(Brain(), nullptr);
    EXPECT_TRUE(Brain()->Enabled()) << "the camera follows the runner again";
    if (eng::VirtualCamera* rig = Brain()->ActiveVirtualCamera()) {
        const eng::Transform& camera = Brain()->Owner().GetTransform();
        EXPECT_LT(glm::length(camera.Position() - rig->State().Position), 1e-3f);
        EXPECT_FLOAT_EQ(rig->FieldOfView, startFov) << "no god-mode zoom left";
        EXPECT_LT(glm::length(camera.LocalScale() - eng::Vec3(1.0f)), 1e-4f);
    }
    // The stack keeps what lay under the lobby, as it does after a played level; only the top is on.
    ASSERT_NE(UIManager::TopScreen(), nullptr);
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
    EXPECT_THAT(ScreensOn(), ElementsAre("MainMenuScreen"));

    // Nothing of the old level acts later: the runner waits for the first touch.
    const std::size_t failed = Trace.Of("LevelFailed").size();
    const std::size_t complete = Trace.Of("LevelComplete").size();
    const std::size_t loads = Trace.Of("LevelLoaded").size();
    Step(120);
    EXPECT_EQ(Runner()->CurrentState(), State::Start);
    EXPECT_EQ(Trace.Of("LevelFailed").size(), failed);
    EXPECT_EQ(Trace.Of("LevelComplete").size(), complete);
    EXPECT_EQ(Trace.Of("LevelLoaded").size(), loads);
    EXPECT_EQ(Trace.Of("Continue").size(), continues) << "no old choice of the failed screen acts";
    EXPECT_EQ(Trace.Of("Restart").size(), restarts);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

using Run = LaunchCase::Run;
using S = PlayerController::State;
INSTANTIATE_TEST_SUITE_P(
    Moments, DebugLevelLaunchCaseTest,
    ::testing::Values(LaunchCase{"InTheLobby"},
                      // Half a second into the two-second knock-out.
                      LaunchCase{"MidKnockOut", Run::IntoAWall, S::Destroy, false, false, 30},
                      LaunchCase{"OnTheFailedScreen", Run::IntoAWall, S::Fail, false, false, 60},
                      // The failed screen shown again after a continue.
                      LaunchCase{"OnTheFailedScreenAfterAContinue", Run::IntoAWall, S::Fail, false, true, 60},
                      LaunchCase{"InGodMode", Run::ClearRoad, S::Start, true, false, 20},
                      // Fireworks going off, in slow motion, the camera on its way to the landmark.
                      LaunchCase{"MidFireworks", Run::ClearRoad, S::Finish, false, false, 45},
                      LaunchCase{"MidSuitcase", Run::ClearRoad, S::Attraction, false, false, 30},
                      LaunchCase{"OnTheCompleteScreen", Run::ClearRoad, S::Complete, false, false, 60}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace sightrun::test
