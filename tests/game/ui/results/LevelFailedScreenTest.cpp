// The level failed screen from its shipped template: the percentage centred with its sign, the
// countdown, continue only after a granted reward, restart at once, and a show that wins over a
// stale fade-out; then the offer against the ads controller and the simulated network: the
// countdown's time is the player's own, neither the fade-in's nor the video's.

#include "ui/results/LevelFailedScreen.h"

#include "engine/services/AdNetworkSimulated.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "integration/AdsController.h"
#include "settings/GameSettingsObsolete.h"
#include "tests/game/ui/results/ResultsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LevelFailedScreenTest : public ResultsFixture {
protected:
    LevelFailedScreenTest() : Screen(MakeScreen<LevelFailedScreen>("LevelFailedScreen")), Root(Screen.Owner()) {}

    /// Shows the screen as the manager does on a fail at `progress`.
    void Fail(float progress = 0.5f)
    {
        Screen.Show();
        Screen.SetProgress(progress);
    }
    /// Steps over the fade-in of a show (2 s); the countdown starts at its end.
    void FadeIn() { StepSeconds(2.0f); }

    bool On() const { return Root.ActiveSelf(); }
    eng::CanvasGroup& Group() { return *Root.GetComponent<eng::CanvasGroup>(); }
    eng::CanvasGroup& Offer() { return Part<eng::CanvasGroup>(Root, "HasAds/Continue"); }
    eng::Button& ContinueButton() { return Part<eng::Button>(Root, "HasAds/Continue/ContinueButton"); }
    eng::Button& Restart() { return Part<eng::Button>(Root, "HasAds/Restart"); }
    eng::SceneObject& WatchToTheEnd() { return Child(Root, "HasAds/Continue/WatchToTheEnd"); }

    LevelFailedScreen& Screen;
    eng::SceneObject& Root;
};

TEST_F(LevelFailedScreenTest, ShowsTheCeilingOfTheProgressAsAPercentage)
{
    struct Case {
        float Progress;
        const char* Shown;
    };
    // The number and its "%" read as one row centred under the caption, however many digits.
    const eng::IVec2 screen{1080, 1920};
    const auto inkSpan = [&](const char* path, float& left, float& right) {
        const eng::SceneObject& label = Child(Root, path);
        eng::Vec2 unitScale{1.0f};
        const eng::UiRect rect = eng::RectTransform::RectOf(label, screen, unitScale);
        std::vector<eng::TextGlyph> glyphs;
        label.GetComponent<eng::Text>()->BuildGlyphs(rect, unitScale, glyphs);
        for (const eng::TextGlyph& glyph : glyphs) {
            left = std::min(left, glyph.CellMin.x);
            right = std::max(right, glyph.CellMax.x);
        }
    };
    const float caption =
        Child(Root, "Progress/Caption").GetComponent<eng::RectTransform>()->ScreenRect(screen).Center().x;
    for (const Case& c : {Case{0.421f, "43"}, Case{0.0f, "0"}, Case{0.5f, "50"}, Case{1.0f, "100"}}) {
        Fail(c.Progress);
        EXPECT_EQ(Part<eng::Text>(Root, "Progress/Value").GetText(), c.Shown) << c.Progress;
        float left = 1e9f;
        float right = -1e9f;
        inkSpan("Progress/Value", left, right);
        inkSpan("Progress/Percent", left, right);
        ASSERT_LT(left, right) << "the labels lay out";
        EXPECT_NEAR((left + right) / 2.0f, caption, 2.0f) << c.Shown << "%";
    }
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(LevelFailedScreenTest, ContinuesOnlyWhenTheVideoGrantsItsReward)
{
    Fail();
    ASSERT_TRUE(Child(Root, "HasAds").ActiveSelf());
    EXPECT_FALSE(Child(Root, "NoAds").ActiveSelf());
    FadeIn();

    ContinueButton().Press();
    ASSERT_EQ(VideoRequests.size(), 1u);
    EXPECT_EQ(VideoRequests[0].Placement, "revive");
    // Until a reward comes the screen stays as it was, counting down.
    StepSeconds(1.0f);
    EXPECT_TRUE(On());
    EXPECT_THAT(Fired, IsEmpty());
    EXPECT_NEAR(Screen.ContinueTimeLeft(), 4.0f, 0.05f);

    int hides = 0;
    Keep(Screen.OnHide.Subscribe([&hides] { ++hides; }));
    VideoRequests[0].OnReward();
    EXPECT_FALSE(On()) << "switched off at once, without a fade";
    EXPECT_EQ(hides, 1);
    EXPECT_THAT(Fired, ElementsAre("Continue"));
    // The manager's hide that follows does nothing more.
    Screen.Hide();
    StepSeconds(3.0f);
    EXPECT_EQ(hides, 1);
    EXPECT_THAT(Fired, ElementsAre("Continue"));
}

TEST_F(LevelFailedScreenTest, RestartSwitchesOffAtThePressAndFiresOnce)
{
    // Pressed during the fade-in and after it: the lobby the restart brings must not show
    // through the screen either time.
    for (const float shownFor : {0.5f, 2.5f}) {
        Fired.clear();
        Fail();
        StepSeconds(shownFor);
        int hides = 0;
        auto counting = Screen.OnHide.Subscribe([&hides] { ++hides; });
        Restart().Press();
        EXPECT_FALSE(On()) << shownFor;
        Restart().Press();
        // The manager's hide that follows the restart does nothing more.
        Screen.Hide();
        StepSeconds(2.5f);
        EXPECT_FALSE(On()) << shownFor;
        EXPECT_EQ(hides, 1) << shownFor;
        EXPECT_THAT(Fired, ElementsAre("Restart")) << shownFor;
    }
}

TEST_F(LevelFailedScreenTest, CountdownEmptiesTheRingsThenLocksAndFadesTheOffer)
{
    Fail();
    auto& outer = Part<eng::Image>(Root, "HasAds/Continue/PlayerTimer");
    auto& inner = Part<eng::Image>(Root, "HasAds/Continue/Timer");
    FadeIn();
    StepSeconds(2.5f);
    EXPECT_NEAR(outer.FillAmount(), 0.5f, 0.01f);
    EXPECT_NEAR(inner.FillAmount(), 0.48f, 0.01f) << "the inner ring runs 0.02 behind";

    StepSeconds(2.52f);
    EXPECT_FLOAT_EQ(outer.FillAmount(), 0.0f);
    EXPECT_FALSE(Offer().Interactable);
    ContinueButton().Press();
    EXPECT_THAT(VideoRequests, IsEmpty()) << "the offer takes no press once its time is up";

    StepSeconds(1.0f);
    EXPECT_GT(Offer().Alpha, 0.0f);
    EXPECT_LT(Offer().Alpha, 1.0f);
    StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Offer().Alpha, 0.0f);
    // The restart of the layout stays.
    Restart().Press();
    EXPECT_THAT(Fired, ElementsAre("Restart"));
}

TEST_F(LevelFailedScreenTest, WithoutAVideoOnlyARestartIsOffered)
{
    VideoReady = false;
    Fail();
    EXPECT_FALSE(Child(Root, "HasAds").ActiveSelf());
    ASSERT_TRUE(Child(Root, "NoAds").ActiveSelf());
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Part<eng::Image>(Root, "HasAds/Continue/PlayerTimer").FillAmount(), 1.0f) << "no countdown";
    Part<eng::Button>(Root, "NoAds/Restart").Press();
    EXPECT_THAT(Fired, ElementsAre("Restart"));
}

// A new fail within the fade time of a restart: the stale fade-out must neither switch the new
// screen off nor drag its opacity down, and the new offer must count down afresh.
TEST_F(LevelFailedScreenTest, AShowWinsOverAStaleFadeOut)
{
    Fail();
    StepSeconds(4.0f);
    Restart().Press();
    StepSeconds(1.0f);

    Fail();
    EXPECT_FLOAT_EQ(Part<eng::Image>(Root, "HasAds/Continue/PlayerTimer").FillAmount(), 1.0f) << "full rings";
    StepSeconds(3.0f);
    EXPECT_TRUE(On());
    EXPECT_FLOAT_EQ(Group().Alpha, 1.0f);
    EXPECT_TRUE(Group().Interactable);
    EXPECT_NEAR(Screen.ContinueTimeLeft(), 4.0f, 0.05f) << "one second counted since the fade-in";
    EXPECT_FLOAT_EQ(Offer().Alpha, 1.0f) << "the old offer's fade stopped too";
    ContinueButton().Press();
    EXPECT_EQ(VideoRequests.size(), 1u);
}

class LevelFailedScreenVideoTest : public LevelFailedScreenTest {
protected:
    LevelFailedScreenVideoTest()
    {
        AdsController::ResetStatics();
        Network->Attach(World());
        AdsController::UseNetwork(Network);
        GameScene->CreateObject("Switches").AddComponent<GameSettingsObsolete>();
        GameScene->CreateObject("Ads").AddComponent<AdsController>();
        ResultsStatics::IsRewardedLoaded = &AdsController::IsRewardedLoaded;
        ResultsStatics::IsRewardedPlaying = &AdsController::IsRewardedPlaying;
        StepSeconds(2.5f); // the network starts and loads a video
    }
    ~LevelFailedScreenVideoTest() override { AdsController::ResetStatics(); }

    std::shared_ptr<eng::SimulatedAdNetwork> Network = std::make_shared<eng::SimulatedAdNetwork>();
};

TEST_F(LevelFailedScreenVideoTest, CountdownStartsAfterTheFadeInAndWaitsWhileAVideoPlays)
{
    ASSERT_TRUE(AdsController::IsRewardedLoaded());
    Fail();
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(Screen.ContinueTimeLeft(), 5.0f) << "not while fading in";
    StepSeconds(2.0f);
    EXPECT_NEAR(Screen.ContinueTimeLeft(), 4.0f, 0.05f);

    ContinueButton().Press();
    ASSERT_TRUE(Network->Overlay().Showing);
    StepSeconds(3.0f);
    EXPECT_NEAR(Screen.ContinueTimeLeft(), 4.0f, 0.05f) << "waits while the video plays";
    EXPECT_FALSE(WatchToTheEnd().ActiveSelf());

    ASSERT_TRUE(Network->Close()); // before its end: no reward
    Step();
    EXPECT_TRUE(On());
    EXPECT_THAT(Fired, IsEmpty());
    EXPECT_TRUE(WatchToTheEnd().ActiveInHierarchy()) << "the screen says why nothing happened";
    EXPECT_EQ(Part<eng::Text>(Root, "HasAds/Continue/WatchToTheEnd").GetText(), "WATCH TO THE END TO REVIVE");
    StepSeconds(1.0f);
    EXPECT_NEAR(Screen.ContinueTimeLeft(), 3.0f, 0.05f) << "goes on from where it waited";

    // The next fail starts without the note.
    Restart().Press();
    StepSeconds(2.5f);
    Fail();
    EXPECT_FALSE(WatchToTheEnd().ActiveSelf());
}

TEST_F(LevelFailedScreenVideoTest, AVideoWatchedToTheEndContinuesTheLevelOnce)
{
    Fail();
    FadeIn();
    ContinueButton().Press();
    StepSeconds(5.5f); // the video is five seconds long and closes itself at its end

    EXPECT_FALSE(Network->Overlay().Showing);
    EXPECT_THAT(Fired, ElementsAre("Continue"));
    EXPECT_FALSE(On());
    EXPECT_FALSE(WatchToTheEnd().ActiveSelf());
}

} // namespace
} // namespace sightrun::test
