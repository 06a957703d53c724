// The level complete screen from its shipped template: the offer and the delayed plain button,
// the multiplier draw and the coins each collect pays (shown counting up before they are paid),
// achievements, and a show that wins over a stale fade-out.

#include "ui/results/LevelCompleteScreen.h"

#include "core/AchievementData.h"
#include "engine/data/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "gameplay/effects/ParticleObject.h"
#include "tests/game/ui/results/ResultsFixture.h"
#include "tests/game/utility/ContentField.h"
#include "utility/pool/AutoPooler.h"
#include "utility/pool/GenericPool.h"
#include "utility/pool/PoolingExt.h"

#include <gmock/gmock.h>

#include <climits>
#include <string>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;

class LevelCompleteScreenTest : public ResultsFixture {
protected:
    LevelCompleteScreenTest() : Screen(MakeScreen<LevelCompleteScreen>("LevelCompleteScreen")), Root(Screen.Owner()) {}

    bool On() const { return Root.ActiveSelf(); }
    eng::CanvasGroup& Group() { return *Root.GetComponent<eng::CanvasGroup>(); }
    eng::SceneObject& Offer() { return Child(Root, "CollectX"); }
    eng::SceneObject& Plain() { return Child(Root, "Collect"); }
    eng::Button& OfferButton() { return Part<eng::Button>(Root, "CollectX/Button"); }
    eng::Button& PlainButton() { return Part<eng::Button>(Root, "Collect"); }

    LevelCompleteScreen& Screen;
    eng::SceneObject& Root;
};

TEST_F(LevelCompleteScreenTest, TheOfferShowsAndThePlainButtonAppearsAfterItsDelay)
{
    Screen.Show();
    EXPECT_TRUE(Offer().ActiveSelf());
    EXPECT_FALSE(Plain().ActiveSelf());
    StepSeconds(1.4f);
    EXPECT_FALSE(Plain().ActiveSelf());
    StepSeconds(0.16f);
    EXPECT_TRUE(Plain().ActiveSelf());
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(LevelCompleteScreenTest, WithoutAnOfferThePlainButtonIsOnAtOnce)
{
    struct Case {
        bool VideoReady;
        float Chance;
    };
    for (const Case& c : {Case{false, 1.0f}, Case{true, 0.0f}, Case{true, -1.0f}}) {
        VideoReady = c.VideoReady;
        SetMonetization(Float(SettingsConst::LevelCompleteRewardedVideoChance, c.Chance));
        Screen.Show();
        EXPECT_FALSE(Offer().ActiveSelf()) << c.VideoReady << " " << c.Chance;
        EXPECT_TRUE(Plain().ActiveSelf()) << c.VideoReady << " " << c.Chance;
        Step();
        Screen.Hide();
        StepSeconds(2.1f);
    }
}

// The base coins were paid at the finish: the plain collect adds nothing, the multiplied one
// brings the level's pay to N times its coins.
TEST_F(LevelCompleteScreenTest, TheDrawnMultiplierDecidesWhatTheVideoPays)
{
    struct Case {
        float FirstChance;
        float SecondChance;
        int FirstMultiplier; ///< the setting; the second one stays 5
        int Multiplier;
        int Start;
        int Balance;
        const char* Earned; ///< the level's coins shown once the video has paid
    };
    // A balance near the top stops at the largest int instead of wrapping to a negative one, also
    // with the largest multiplier the settings accept.
    for (const Case& c : {Case{1.0f, 0.0f, 3, 3, 110, 130, "30"}, Case{0.0f, 1.0f, 3, 5, 110, 150, "50"},
                          Case{1.0f, 0.0f, 3, 3, INT_MAX - 5, INT_MAX, "30"},
                          Case{1.0f, 0.0f, 100, 100, INT_MAX - 500, INT_MAX, "1000"}}) {
        SetMonetization(Int(SettingsConst::AdsRewardMultiplierFirst, c.FirstMultiplier));
        SetMonetization(Float(SettingsConst::AdsRewardFirstChance, c.FirstChance));
        SetMonetization(Float(SettingsConst::AdsRewardSecondChance, c.SecondChance));
        GameValues::SetCoins(c.Start);
        Fired.clear();
        VideoRequests.clear();
        Screen.Show();
        EXPECT_EQ(Screen.AdsRewardMultiplier(), c.Multiplier);
        EXPECT_EQ(Part<eng::Text>(Root, "CollectX/Button/Multiplier").GetText(), std::to_string(c.Multiplier));
        EXPECT_EQ(Part<eng::Text>(Root, "Earned/Value").GetText(), "10");
        EXPECT_EQ(Part<eng::Text>(Root, "Balance/Value").GetText(), std::to_string(c.Start));

        OfferButton().Press();
        ASSERT_EQ(VideoRequests.size(), 1u);
        EXPECT_EQ(VideoRequests[0].Placement, "reward_gems");
        StepSeconds(0.5f);
        VideoRequests[0].OnReward();
        // The reward outruns the plain button's delay: neither button may come back meanwhile.
        EXPECT_FALSE(Offer().ActiveSelf());
        EXPECT_FALSE(Plain().ActiveSelf());
        // The player sees the reward: the multiplied coins at once, then the counter counting up
        // to the balance the fade's end pays.
        EXPECT_EQ(Part<eng::Text>(Root, "Earned/Value").GetText(), c.Earned);
        StepSeconds(0.4f);
        const long long midway = std::stoll(Part<eng::Text>(Root, "Balance/Value").GetText());
        EXPECT_GT(midway, c.Start) << "counting up";
        EXPECT_LT(midway, c.Balance) << "counting up";
        StepSeconds(0.4f);
        EXPECT_EQ(Part<eng::Text>(Root, "Balance/Value").GetText(), std::to_string(c.Balance));
        EXPECT_EQ(GameValues::Coins(), c.Start) << "paid when the fade ends";
        StepSeconds(1.5f);
        EXPECT_FALSE(Plain().ActiveSelf());
        EXPECT_TRUE(On()) << "fading";
        EXPECT_EQ(GameValues::Coins(), c.Start) << "paid when the fade ends";
        StepSeconds(0.6f);
        EXPECT_EQ(GameValues::Coins(), c.Balance);
        EXPECT_FALSE(On());
        EXPECT_THAT(Fired, ElementsAre("DetectInterstitial", "LevelCompleteScreenClosed", "LoadNextLevel"));
    }
}

TEST_F(LevelCompleteScreenTest, ThePlainCollectPaysNothingMoreAndClosesOnce)
{
    VideoReady = false;
    GameValues::SetCoins(110);
    Screen.Show();
    PlainButton().Press();
    PlainButton().Press();
    StepSeconds(1.0f);
    EXPECT_TRUE(On()) << "fading";
    EXPECT_THAT(Fired, ElementsAre("DetectInterstitial"));
    StepSeconds(1.1f);
    EXPECT_FALSE(On());
    EXPECT_EQ(GameValues::Coins(), 110);
    EXPECT_THAT(Fired, ElementsAre("DetectInterstitial", "LevelCompleteScreenClosed", "LoadNextLevel"));
}

TEST_F(LevelCompleteScreenTest, AnAchievementShowsItsPictureUntilTheScreenCloses)
{
    VideoReady = false;
    Screen.Show();
    EXPECT_FALSE(Child(Root, "Picture/Achievement").ActiveSelf());
    EXPECT_TRUE(Child(Root, "Picture/NoAchievement").ActiveSelf());
    PlainButton().Press();
    StepSeconds(2.1f);

    const AchievementData achievement("Tower", "Star");
    Hub::AchievementUnlocked.Fire(&achievement);
    Screen.Show();
    EXPECT_TRUE(Child(Root, "Picture/Achievement").ActiveSelf());
    EXPECT_FALSE(Child(Root, "Picture/NoAchievement").ActiveSelf());
    EXPECT_EQ(Part<eng::Image>(Root, "Picture/Achievement/Image").Sprite(), "Star");
    PlainButton().Press();
    StepSeconds(2.1f);
    EXPECT_FALSE(Screen.AchievementUnlocked());

    Screen.Show();
    EXPECT_FALSE(Child(Root, "Picture/Achievement").ActiveSelf());
}

// The marks play over the picture at the end of the fade-in, from the auto pool, and only when
// the level unlocked an achievement.
TEST_F(LevelCompleteScreenTest, TheMarksPlayFromThePoolAfterTheFadeInOfAnAchievement)
{
    GameScene->CreateObject("Pools").AddComponent<AutoPooler>();
    eng::Content::SetRoot(SIGHTRUN_RESULTS_TEST_CONTENT);
    auto& marks = ContentField<std::shared_ptr<eng::Template>>(Screen, "_marksFX");
    marks = eng::AssetDatabase::LoadTemplate("templates/Marks");
    eng::Content::SetRoot(SIGHTRUN_CONTENT_DIR);
    ASSERT_NE(marks, nullptr);
    const auto inUse = [&marks] {
        const auto& pools = PoolingExt::AutoPooler()->PoolerLibrary;
        const auto found = pools.find(marks.get());
        return found == pools.end() ? std::size_t{0} : found->second->InUseElements.Size();
    };

    VideoReady = false;
    Screen.Show();
    StepSeconds(2.1f);
    EXPECT_EQ(inUse(), 0u) << "no achievement, no marks";
    PlainButton().Press();
    StepSeconds(2.1f);

    const AchievementData achievement("Tower");
    Hub::AchievementUnlocked.Fire(&achievement);
    Screen.Show();
    StepSeconds(1.9f);
    EXPECT_EQ(inUse(), 0u) << "not before the fade-in has ended";
    StepSeconds(0.2f);
    EXPECT_EQ(inUse(), 1u);
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

// The rate-us screen, asked for from this screen's show, hides it; closing the rate-us screen
// within the fade time shows it again. The stale fade must not switch it off, and the show draws
// and asks for an interstitial afresh.
TEST_F(LevelCompleteScreenTest, AShowWinsOverAStaleFadeOut)
{
    Screen.Show();
    Screen.Hide();
    StepSeconds(1.0f);
    Screen.Show();
    StepSeconds(3.0f);
    EXPECT_TRUE(On());
    EXPECT_FLOAT_EQ(Group().Alpha, 1.0f);
    EXPECT_TRUE(Group().Interactable);
    EXPECT_THAT(Fired, ElementsAre("DetectInterstitial", "DetectInterstitial"));
    EXPECT_TRUE(Plain().ActiveSelf());
    PlainButton().Press();
    StepSeconds(2.1f);
    EXPECT_THAT(Fired,
                ElementsAre("DetectInterstitial", "DetectInterstitial", "LevelCompleteScreenClosed", "LoadNextLevel"));
}

} // namespace
} // namespace sightrun::test
