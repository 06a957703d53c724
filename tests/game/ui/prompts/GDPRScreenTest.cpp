// The consent notice as shipped: its links filled from the settings at every show, opened by a
// tap on them and marked apart from the text, and the consent flow it closes: the ad network
// hears no consent while the answer is pending, and the answer once the player continues.

#include "tests/game/ui/prompts/PromptsFixture.h"

#include "engine/services/AdNetworkScripted.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "integration/AdsController.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "ui/prompts/GDPRScreen.h"

#include <gmock/gmock.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Drives the consent notice through hub signals and touches, then reads the results from the
// laid-out text, the platform's list of opened addresses and a scripted ad network. OpenNotice
// shows the screen and stores it in Notice, which Glyphs and PointOver dereference, so it has to
// be set before either runs. PointOver turns a link address into a screen point, and TapAt sends
// that point back as a finger. ConsentFlowTest installs its network before the game starts and
// lets the network's answer bring the notice up. FillLinks is tested directly, without a game.
class GDPRScreenTest : public PromptsFixture {
protected:
    // A failed assert returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop before they use a null Notice.
    void OpenNotice()
    {
        Hub::ShowGDPR.Fire();
        Step(); // laid out and drawn once
        Notice = Top<GDPRScreen>();
        ASSERT_NE(Notice, nullptr);
        ASSERT_NE(Notice->MainText(), nullptr);
    }

    /// Gives the monetization group's two link settings new local values.
    static void SetLinks(const std::string& terms, const std::string& privacy)
    {
        // The edit works on a copy of the entire list, so entries with other ids go back
        // unchanged. An id that is not in the list is not added.
        std::vector<LocalSettingsData> entries = Settings::MonetizationSettings->LocalProperties();
        for (LocalSettingsData& entry : entries) {
            if (entry.Id == SettingsConst::TOSLink) {
                entry.StringValue = terms;
            } else if (entry.Id == SettingsConst::PrivacyPolicyLink) {
                entry.StringValue = privacy;
            }
        }
        Settings::MonetizationSettings->SetLocalProperties(std::move(entries));
        Settings::MonetizationSettings->PushLocalDefaults();
    }

    /// The notice's letters as laid out on the platform's screen.
    std::vector<eng::TextGlyph> Glyphs() const
    {
        const eng::Text& text = *Notice->MainText();
        std::vector<eng::TextGlyph> glyphs;
        eng::Vec2 unitScale(1.0f);
        text.BuildGlyphs(eng::RectTransform::RectOf(text.Owner(), Platform.ScreenSize(), unitScale), unitScale, glyphs);
        return glyphs;
    }

    /// The middle of a letter of the link `id` (with an empty id: of a letter outside every link).
    std::optional<eng::Vec2> PointOver(const std::string& id) const
    {
        for (const eng::TextGlyph& glyph : Glyphs()) {
            const eng::Vec2 centre = 0.5f * (glyph.CellMin + glyph.CellMax);
            // The width check skips blanks, which have a cell but no ink. Without it an empty id
            // could settle on a space. A cell from x 10 to 30 is probed at 20, away from its
            // neighbours, and a letter outside the links matches the empty id because FindLinkAt
            // returns an empty string there.
            if (glyph.Max.x > glyph.Min.x && Notice->MainText()->FindLinkAt(centre, Platform.ScreenSize()) == id) {
                return centre;
            }
        }
        return std::nullopt;
    }

    // Press and release each get their own step, so the game sees the finger down in one frame and
    // up in a later one.
    void TapAt(eng::Vec2 point)
    {
        Platform.PressTouch(point);
        Step();
        Platform.ReleaseTouch();
        Step();
    }

    GDPRScreen* Notice = nullptr;
};

// Needs no game, so it is a plain TEST under its own suite name: googletest fails a suite that
// mixes TEST with TEST_F.
TEST(GDPRNoticeTest, PlaceholdersAreReplacedOnceAndOtherBracesStay)
{
    struct Case {
        const char* Notice;
        const char* Terms;
        const char* Privacy;
        const char* Expected;
    };
    const Case cases[] = {
        {"<link=\"{0}\">T</link> <link=\"{1}\">P</link>", "https://t", "https://p",
         "<link=\"https://t\">T</link> <link=\"https://p\">P</link>"},
        {"{1} {0} {1}", "a", "b", "b a b"},
        // Braces a format function would choke on are only text here.
        {"{ {2} {{0}} {x} }{", "a", "b", "{ {2} {a} {x} }{"},
        // A value is never searched again, and cannot close the link's markup.
        {"<link=\"{0}\">T</link>", "https://x/{1}\"><b>", "never", "<link=\"https://x/{1}%22%3E%3Cb%3E\">T</link>"},
        {"no links", "a", "b", "no links"},
        {"{0}", "", "", ""},
    };
    for (const Case& c : cases) {
        // In the third case only the inner {0} of {{0}} is replaced, which leaves {a}, while {2}
        // and {x} stay as they are. In the fourth the {1} that arrives inside the terms address
        // survives, and its quote and angle brackets become %22, %3E and %3C, so the link
        // attribute still ends where the template ends it.
        EXPECT_EQ(GDPRScreen::FillLinks(c.Notice, c.Terms, c.Privacy), c.Expected) << c.Notice;
    }
}

TEST_F(GDPRScreenTest, TheNoticeShowsTheLinksTheSettingsHoldAtEachShow)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    const std::string terms = Settings::MonetizationSettings->GetString(SettingsConst::TOSLink);
    const std::string privacy = Settings::MonetizationSettings->GetString(SettingsConst::PrivacyPolicyLink);
    // Every string contains the empty one, so with empty terms the check below that the old
    // address is gone could never pass.
    ASSERT_FALSE(terms.empty());
    ASSERT_FALSE(privacy.empty());
    ASSERT_NO_FATAL_FAILURE(OpenNotice());
    const std::string first = Notice->MainText()->GetText();
    EXPECT_THAT(first, HasSubstr("<link=\"" + terms + "\">"));
    EXPECT_THAT(first, HasSubstr("<link=\"" + privacy + "\">"));
    EXPECT_THAT(first, Not(HasSubstr("{0}")));
    EXPECT_THAT(first, Not(HasSubstr("{1}")));

    Hub::GoBack.Fire();
    SetLinks("https://example.org/new-terms", "https://example.org/new-privacy");
    // The second show has to start again from text with placeholders: filling the already filled
    // text would find no {0} or {1} and keep the old addresses.
    ASSERT_NO_FATAL_FAILURE(OpenNotice());
    const std::string second = Notice->MainText()->GetText();
    EXPECT_THAT(second, HasSubstr("<link=\"https://example.org/new-terms\">"));
    EXPECT_THAT(second, HasSubstr("<link=\"https://example.org/new-privacy\">"));
    EXPECT_THAT(second, Not(HasSubstr(terms)));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(GDPRScreenTest, LinksAreMarkedAndATapOnOneOpensItsAddressWhileATapBesideOpensNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    SetLinks("https://example.org/terms", "https://example.org/privacy");
    ASSERT_NO_FATAL_FAILURE(OpenNotice());

    // A player tells the links from the text by their colour.
    const eng::Text& text = *Notice->MainText();
    int linked = 0;
    int plain = 0;
    for (const eng::TextGlyph& glyph : Glyphs()) {
        if (glyph.Max.x <= glyph.Min.x) {
            continue; // a blank
        }
        if (glyph.Link >= 0) {
            ++linked;
            EXPECT_NE(glyph.Tint, text.GetColor()) << "a link letter looks like the text";
        } else {
            ++plain;
            EXPECT_EQ(glyph.Tint, text.GetColor());
        }
    }
    // Both counts must be above zero, or the colour checks in the loop could pass without having
    // compared one of the two kinds of letter.
    EXPECT_GT(linked, 0);
    EXPECT_GT(plain, 0);

    // The tap beside the links comes first, while the list of opened addresses is still empty, so
    // an address opened by mistake shows up at once.
    const std::optional<eng::Vec2> beside = PointOver("");
    ASSERT_TRUE(beside.has_value()) << "no text outside the links";
    TapAt(*beside);
    EXPECT_THAT(Platform.OpenedUrls(), IsEmpty());

    for (const std::string url : {"https://example.org/privacy", "https://example.org/terms"}) {
        const std::optional<eng::Vec2> over = PointOver(url);
        ASSERT_TRUE(over.has_value()) << "no link to " << url;
        TapAt(*over);
        EXPECT_EQ(Platform.OpenedUrls().back(), url);
    }
    // Two link taps give exactly two entries, so neither tap opened its address twice.
    EXPECT_EQ(Platform.OpenedUrls().size(), 2u);
    EXPECT_EQ(TopType(), EScreenType::GDPRScreen) << "a link leaves the notice up";
}

class ConsentFlowTest : public GDPRScreenTest {
protected:
    // Network has a default initializer, so it already exists when this body runs. The controller
    // therefore holds the scripted network before a test calls StartGame.
    ConsentFlowTest() { AdsController::UseNetwork(Network); }

    std::shared_ptr<eng::ScriptedAdNetwork> Network = std::make_shared<eng::ScriptedAdNetwork>();
};

TEST_F(ConsentFlowTest, PendingConsentIsNoConsentAndContinuingPassesTheAnswer)
{
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(TopType(), EScreenType::MainMenuScreen);
    Network->CompleteInitialization(eng::ConsentDialogState::Applies);
    Step();
    ASSERT_EQ(TopType(), EScreenType::GDPRScreen) << "the notice opens over the lobby";
    EXPECT_EQ(Network->Recorded().UserConsent, false) << "the network was told of consent before the answer";
    EXPECT_FALSE(AdsController::ConsentSettled());
    EXPECT_FALSE(GameValues::GDPRShown());

    // The consent flow opened this notice, not OpenNotice, so the pointer is fetched here before
    // its button is used.
    Notice = Top<GDPRScreen>();
    TapButton(Notice->ContinueButton());
    EXPECT_EQ(Network->Recorded().UserConsent, true);
    EXPECT_TRUE(AdsController::ConsentSettled());
    EXPECT_TRUE(GameValues::GDPRShown());
    EXPECT_EQ(TopType(), EScreenType::MainMenuScreen) << "continuing goes back to the lobby";
    EXPECT_TRUE(UIManager::TopScreen()->Owner().ActiveSelf());
    EXPECT_THAT(Trace.Of("GDPRUpdated"), testing::SizeIs(1));
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

} // namespace
} // namespace sightrun::test
