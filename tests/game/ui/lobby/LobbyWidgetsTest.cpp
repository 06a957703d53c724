// The lobby's and the HUD's widgets on lone copies of the shipped screen templates, one fixed
// step per frame.

#include "tests/game/ui/lobby/LobbyFixture.h"

#include "characters/Character.h"
#include "engine/audio/Audio.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "settings/MonetizationSettings.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/lobby/InGameScreen.h"
#include "ui/lobby/MuteSound.h"
#include "ui/lobby/SettingsMenu.h"
#include "utility/StringCache.h"

#include <climits>

namespace sightrun::test {
namespace {

// Spawns screen templates without a loaded level, drives them through signals, direct button
// presses and stored values, then reads the texts, images and transforms back. Button::Press goes
// straight to the widget, so no finger position or screen layout matters here. The settings menu
// ignores presses for a short guard time, which is why tests that open it first run frames past
// SettingsMenu::DoubleClickSeconds. Tests that loop over cases destroy their lobby at the end of a
// pass, so the next pass starts with a fresh menu.
class LobbyWidgetsTest : public LobbyFixture {
protected:
    // A frame as long as a fixed step makes one Step() turn the gear by exactly one
    // SpinDegreesPerStep. StepSeconds divides by the same value, so waits are rounded to whole
    // fixed steps.
    LobbyWidgetsTest() { FrameSeconds = eng::Time::FixedDeltaTime(); }

    const std::string& TextOf(const eng::SceneObject& root, std::string_view path)
    {
        return Part<eng::Text>(root, path).GetText();
    }
};

// A quaternion and its negative are the same rotation, hence the absolute value. The dot product
// is the cosine of half the angle between the two, so 0.99999 lets them differ by about half a
// degree.
bool Near(const eng::Quat& a, const eng::Quat& b)
{
    return std::abs(glm::dot(a, b)) > 0.99999f;
}

TEST_F(LobbyWidgetsTest, CoinAndLevelTextsFollowTheirSignalsThroughTheNumberCache)
{
    // The stored level counts from zero while the HUD counts from one: 3 is shown as 4, with 5 as
    // the next level.
    GameValues::SetCurrentLevel(3);
    eng::SceneObject& lobby = Spawn("MainMenuScreen");
    eng::SceneObject& hud = Spawn("InGameScreen");
    Step();
    EXPECT_EQ(TextOf(lobby, "Coins/Value"), "0");
    EXPECT_EQ(TextOf(hud, "Top/CurrentLevel/Text"), "4");
    EXPECT_EQ(TextOf(hud, "Top/NextLevel/Text"), "5");

    // Counted after the first texts are up, so "0", "4" and "5" are already cached. Loading level
    // 3 again asks for "4" and "5" once more, and the counter and its shadow share the entry for
    // "1250".
    const std::size_t cached = StringCache::Count();
    GameValues::SetCoins(1250);
    Hub::LevelLoaded.Fire(3);
    Step();
    EXPECT_EQ(TextOf(lobby, "Coins/Value"), "1250");
    EXPECT_EQ(TextOf(lobby, "Coins/Shadow"), "1250") << "the shadow mirrors the counter";
    EXPECT_EQ(StringCache::Count(), cached + 1) << "only 1250 is new to the cache";

    // A stored level may be any int: the shown numbers stop at the largest one instead of wrapping.
    Hub::LevelLoaded.Fire(INT_MAX - 1);
    // INT_MAX - 1 plus one is just the largest int, but plus two would overflow, so both texts
    // show the same number.
    EXPECT_EQ(TextOf(hud, "Top/CurrentLevel/Text"), "2147483647");
    EXPECT_EQ(TextOf(hud, "Top/NextLevel/Text"), "2147483647");

    Hub::LevelLoaded.Fire(0);
    EXPECT_EQ(TextOf(hud, "Top/CurrentLevel/Text"), "1");
    EXPECT_EQ(TextOf(hud, "Top/NextLevel/Text"), "2");

    // The character's colour goes to the current level and the bar, not to the next level.
    const eng::Color nextColor = Part<eng::Text>(hud, "Top/NextLevel/Text").GetColor();
    const eng::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    // The second colour, green, differs from the first so that a widget taking the wrong one of
    // the pair fails.
    Character::ColorChanged.Fire(Colors(red, eng::Color(0.0f, 1.0f, 0.0f, 1.0f)));
    EXPECT_EQ(Part<eng::Text>(hud, "Top/CurrentLevel/Text").GetColor(), red);
    EXPECT_EQ(Part<eng::Image>(hud, "Top/Bar/Fill").GetColor(), red);
    EXPECT_EQ(Part<eng::Text>(hud, "Top/NextLevel/Text").GetColor(), nextColor);
}

TEST_F(LobbyWidgetsTest, TheProgressBarFollowsProgressAndKeepsItBetweenShows)
{
    eng::SceneObject& hud = Spawn("InGameScreen");
    auto& bar = Part<eng::Image>(hud, "Top/Bar/Fill");
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.0f);

    Hub::LevelProgressChanged.Fire(0.4f);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.4f);
    hud.SetActive(false);
    Hub::LevelProgressChanged.Fire(0.65f); // heard while hidden, too
    // Emptying the image by hand while the HUD is hidden means 0.65 can only come back from the
    // progress the screen remembered, not from a fill the image kept.
    bar.SetFillAmount(0.0f);
    hud.SetActive(true);
    EXPECT_FLOAT_EQ(bar.FillAmount(), 0.65f);
}

TEST_F(LobbyWidgetsTest, SettingsPressesInsideTheGuardAreIgnored)
{
    struct Case {
        float gap;
        bool openAfterSecondPress;
    };
    // The second press comes 0.5 s or 0.9 s after the one that opened the menu. With a guard of
    // 0.8 s, the first gap is too short and the menu stays open; the second is long enough and the
    // menu closes.
    for (const Case c : {Case{0.5f, true}, Case{0.9f, false}}) {
        SCOPED_TRACE(c.gap);
        eng::SceneObject& lobby = Spawn("MainMenuScreen");
        auto& menu = Part<SettingsMenu>(lobby, "Settings");
        auto& button = Part<eng::Button>(lobby, "Settings/Button");

        button.Press(); // within the first 0.8 s the menu is enabled
        EXPECT_FALSE(menu.IsOpen());
        // The extra 0.02 s puts the press clearly past the guard instead of on its edge, where
        // rounding to whole frames could decide the result.
        StepSeconds(SettingsMenu::DoubleClickSeconds + 0.02f);
        button.Press();
        EXPECT_TRUE(menu.IsOpen());
        StepSeconds(c.gap);
        button.Press();
        EXPECT_EQ(menu.IsOpen(), c.openAfterSecondPress);
        eng::Destroy(lobby);
        Step();
    }
}

TEST_F(LobbyWidgetsTest, TheGearSpinsOneWayOpeningAndTheOtherClosing)
{
    eng::SceneObject& lobby = Spawn("MainMenuScreen");
    auto& button = Part<eng::Button>(lobby, "Settings/Button");
    eng::Transform& gear = Child(lobby, "Settings/Button/Gear").GetTransform();
    StepSeconds(SettingsMenu::DoubleClickSeconds + 0.02f);

    // The first pass opens the menu and the second closes it, so the order of the two signs
    // matters.
    for (const float degrees : {-SettingsMenu::SpinDegreesPerStep, SettingsMenu::SpinDegreesPerStep}) {
        button.Press();
        // Read after the press but before the frame, so the difference is the turn of a single
        // step. The step is multiplied on the right because the gear turns about its own axis.
        const eng::Quat before = gear.Rotation();
        Step();
        EXPECT_TRUE(Near(gear.Rotation(), before * eng::QuatFromEuler({0.0f, 0.0f, degrees}))) << degrees;
        // One step has already been run, so waiting the full spin time on top ends just past the
        // spin, and five more frames must leave the gear where it is.
        StepSeconds(SettingsMenu::SpinSeconds);
        const eng::Quat stopped = gear.Rotation();
        Step(5);
        EXPECT_TRUE(Near(gear.Rotation(), stopped)) << "the spin lasts 0.7 s";
        // Together with the 0.7 s of spin this makes at least 0.9 s since the press, past the 0.8
        // s guard, so the closing press of the next pass counts.
        StepSeconds(0.2f);
    }
}

TEST_F(LobbyWidgetsTest, HidingTheLobbyClosesTheMenuWithoutSpin)
{
    eng::SceneObject& lobby = Spawn("MainMenuScreen");
    auto& menu = Part<SettingsMenu>(lobby, "Settings");
    eng::Transform& panel = Child(lobby, "Settings/Menu").GetTransform();
    eng::Transform& gear = Child(lobby, "Settings/Button/Gear").GetTransform();
    // The closed scale is read from the template's panel before the menu is first opened, so the
    // test doesn't depend on its value.
    const eng::Vec3 closed = panel.LocalScale();
    StepSeconds(SettingsMenu::DoubleClickSeconds + 0.02f);
    Part<eng::Button>(lobby, "Settings/Button").Press();
    // The opening spin has to be over before the gear's rotation is noted below; otherwise its
    // remainder could pass for a spin caused by hiding.
    StepSeconds(SettingsMenu::SpinSeconds + 0.1f);
    ASSERT_EQ(panel.LocalScale(), eng::Vec3(1.0f)) << "open";

    const eng::Quat still = gear.Rotation();
    lobby.GetComponent<BaseScreen>()->Hide();
    EXPECT_FALSE(menu.IsOpen());
    EXPECT_EQ(menu.SpinTimeLeft(), 0.0f);
    // A closing press would turn the gear during these frames. Here only the panel may have
    // changed, back to its closed scale.
    StepSeconds(0.5f);
    EXPECT_EQ(panel.LocalScale(), closed);
    EXPECT_TRUE(Near(gear.Rotation(), still));
}

TEST_F(LobbyWidgetsTest, TheRateUsEntryAsksByUserAndGoesOnceRated)
{
    eng::SceneObject& lobby = Spawn("MainMenuScreen");
    auto& menu = Part<SettingsMenu>(lobby, "Settings");
    auto& button = Part<eng::Button>(lobby, "Settings/Button");
    eng::SceneObject& rateUs = Child(lobby, "Settings/Menu/RateUs");
    StepSeconds(SettingsMenu::DoubleClickSeconds + 0.02f);

    button.Press();
    EXPECT_TRUE(rateUs.ActiveSelf());
    // No frame has run since the menu was opened, so the guard on the settings button would still
    // be active. The entry closes the menu all the same.
    rateUs.GetComponent<eng::Button>()->Press();
    ASSERT_EQ(Trace.Of("ShowRateUs").size(), 1u);
    // The trace keeps a text payload with its quotes, so they are part of the expected value.
    EXPECT_EQ(Trace.Of("ShowRateUs")[0].Payload, "\"by_user\"");
    EXPECT_FALSE(menu.IsOpen());

    // The flag changes while the menu is closed, and the entry is checked only after the next
    // opening, which is when it has to be gone.
    GameValues::SetRateUsPerformed(true);
    StepSeconds(SettingsMenu::DoubleClickSeconds + 0.02f);
    button.Press();
    EXPECT_TRUE(menu.IsOpen());
    EXPECT_FALSE(rateUs.ActiveSelf());
}

TEST_F(LobbyWidgetsTest, OnlyWebAddressesOfThePrivacyLinkAreOpened)
{
    struct Case {
        const char* link;
        bool opened;
    };
    // The scheme is matched without regard to case, and a scheme alone, with no address after it,
    // isn't enough.
    for (const Case c : {Case{"https://example.com/privacy", true}, Case{"HTTP://example.com/p", true},
                         Case{"file:///etc/passwd", false}, Case{"", false}, Case{"https://", false}}) {
        SCOPED_TRACE(c.link);
        auto settings = std::make_shared<MonetizationSettings>();
        LocalSettingsData entry;
        entry.Id = std::string(SettingsConst::PrivacyPolicyLink);
        entry.UseRemoteSettings = false;
        entry.SettingType = SettingType::String;
        entry.StringValue = c.link;
        settings->SetLocalProperties({entry});
        settings->PushLocalDefaults();
        // Installed before the lobby is spawned, with the local defaults already pushed, so the
        // menu finds this case's link whenever it looks it up.
        Settings::MonetizationSettings = settings;

        // Opened addresses pile up over the cases, so each case compares with the count before it:
        // the second one goes from 1 to 2.
        const std::size_t before = Platform.OpenedUrls().size();
        eng::SceneObject& lobby = Spawn("MainMenuScreen");
        Part<SettingsMenu>(lobby, "Settings").OpenPrivacyPolicy();
        ASSERT_EQ(Platform.OpenedUrls().size(), before + (c.opened ? 1 : 0));
        if (c.opened) {
            EXPECT_EQ(Platform.OpenedUrls().back(), c.link);
        }
        eng::Destroy(lobby);
        Step();
    }
}

TEST_F(LobbyWidgetsTest, TheSoundSwitchShowsSetsAndPersistsTheSetting)
{
    GameScene->CreateObject("Player Record").AddComponent<GameValues>();
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored);
        // Stored before the lobby is spawned, because the switch has to show the setting and apply
        // the volume without being pressed.
        GameValues::SetAudioEnabledData(stored);
        eng::SceneObject& lobby = Spawn("MainMenuScreen");
        auto& toggle = Part<MuteSound>(lobby, "Settings/Menu/Sound");
        const auto& icon = Part<eng::Image>(lobby, "Settings/Menu/Sound/Icon");
        EXPECT_EQ(icon.Sprite(), stored ? toggle.EnableSprite : toggle.DisableSprite);
        EXPECT_EQ(eng::Audio::MasterVolume(), stored ? 1.0f : 0.0f);

        Part<eng::Button>(lobby, "Settings/Menu/Sound").Press();
        EXPECT_EQ(toggle.AudioEnabled(), !stored);
        EXPECT_EQ(icon.Sprite(), !stored ? toggle.EnableSprite : toggle.DisableSprite);
        EXPECT_EQ(eng::Audio::MasterVolume(), !stored ? 1.0f : 0.0f);

        // The pause is what writes the player record to the preferences, and the frame after it
        // lets the game notice. It is lifted again below so that the second pass has a new pause
        // to react to.
        Platform.SetPause(true);
        Step();
        const auto saved = Platform.MemoryPreferences().GetString(GameValues::PlayerDataKey).value_or("");
        EXPECT_NE(saved.find(!stored ? "\"AudioEnabled\":true" : "\"AudioEnabled\":false"), std::string::npos) << saved;
        Platform.SetPause(false);
        eng::Destroy(lobby);
        Step();
    }
}

TEST_F(LobbyWidgetsTest, BadgesFollowTheirFlagsWhenShown)
{
    eng::SceneObject& lobby = Spawn("MainMenuScreen");
    eng::SceneObject& shopBadge = Child(lobby, "Bottom/Shop/Badge");
    eng::SceneObject& achievementBadge = Child(lobby, "Bottom/Achievements/Badge");
    EXPECT_FALSE(shopBadge.ActiveSelf());
    EXPECT_FALSE(achievementBadge.ActiveSelf());

    GameValues::SetHasNewShopItems(true);
    // Written straight into the player data, so the badge can only learn of it by looking when the
    // lobby is shown.
    GameValues::Data().NewAchievements.push_back("Tower");
    EXPECT_FALSE(shopBadge.ActiveSelf()) << "not refreshed while shown";
    lobby.SetActive(false);
    lobby.SetActive(true);
    EXPECT_TRUE(shopBadge.ActiveSelf());
    EXPECT_TRUE(achievementBadge.ActiveSelf());
}

} // namespace
} // namespace sightrun::test
