/*
 * Drives the ad controller from outside, through Hub signals and a scripted ad network, and checks
 * what it reports, stores and asks of that network. A test queues load or show outcomes, completes
 * the network's initialisation and then requests a video; show steps such as a click, reward or
 * dismissal are raised by hand. Results come back through the fixture's Records, the network's own
 * recordings and GameValues. Order matters: the network is installed before a controller's first
 * frame, and outcomes are queued before the call that uses them up.
 */
#include "integration/AdsController.h"
#include "integration/AdsButtonTester.h"

#include "core/Hub.h"
#include "engine/audio/Audio.h"
#include "engine/services/AdNetworkScripted.h"
#include "engine/ui/Button.h"
#include "game/GameValues.h"
#include "settings/GameSettingsObsolete.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using eng::ConsentDialogState;
using LoadResult = eng::ScriptedAdNetwork::LoadResult;
using ShowResult = eng::ScriptedAdNetwork::ShowResult;
using ShowStep = eng::ScriptedAdNetwork::ShowStep;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The controller keeps state in statics, so the fixture resets them both before and after a test;
// otherwise a loaded video or a settled consent could carry over into the next one.
class AdsControllerTest : public GameFixture {
protected:
    AdsControllerTest()
    {
        AdsController::ResetStatics();
        AdsController::UseNetwork(Network);
        // Created before any controller, so a test can change a switch before the controller's
        // first frame.
        Switches = &GameScene->CreateObject("Switches").AddComponent<GameSettingsObsolete>();
        // Builds one subscriber per signal. A record reads signal, placement, result, network, as
        // in "available revive not_available 0". The signal name is kept as a bare pointer, which
        // is fine for the string literals passed below.
        const auto record = [this](const char* signal) {
            return [this, signal](const AdWatchedData& ad) {
                Records.push_back(std::string(signal) + " " + ad.Placement + " " + ad.Result + " " + ad.Network);
            };
        };
        // The handlers write to Records through `this`, so these subscriptions must not outlive
        // the fixture.
        Keep(Hub::AdAvailable.Subscribe(record("available")));
        Keep(Hub::AdStarted.Subscribe(record("started")));
        Keep(Hub::AdWatch.Subscribe(record("watch")));
    }
    ~AdsControllerTest() override { AdsController::ResetStatics(); }

    /// A controller whose first frame has run (the network is asked to initialise).
    AdsController& CreateController()
    {
        eng::SceneObject& object = GameScene->CreateObject("Ads");
        auto& controller = object.AddComponent<AdsController>();
        object.SetActive(true);
        Step();
        return controller;
    }

    /// A controller with an initialised network holding a ready video.
    AdsController& ControllerWithVideo()
    {
        AdsController& controller = CreateController();
        // Queued before initialisation completes, because completion is what starts the first
        // load. With no outcome queued, that load would stay pending and no video would be ready.
        Network->ScriptLoads({LoadResult::Loaded});
        Network->CompleteInitialization(ConsentDialogState::DoesNotApply);
        return controller;
    }

    void RequestVideo(std::string placement, int* rewards)
    {
        // The callback keeps the pointer, not the value, so the caller's counter must live until
        // the last point at which a reward can still arrive.
        Hub::ShowRewardedVideo.Fire([rewards] { ++*rewards; }, std::move(placement));
    }

    // Shared between the fixture and the controller, so a test can steer and read the same object.
    // A test that replaces it must call UseNetwork again before it creates a controller.
    std::shared_ptr<eng::ScriptedAdNetwork> Network = std::make_shared<eng::ScriptedAdNetwork>();
    GameSettingsObsolete* Switches = nullptr;
    std::vector<std::string> Records;
};

TEST(AdsRetryDelayTest, DoublesFromTwoSecondsUpToItsCap)
{
    // Two to the power of the failure count, held at 64: the sixth failure gives 64, and the
    // seventh gives 64 instead of 128.
    const float expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (int failures = 1; failures <= 8; ++failures) {
        EXPECT_FLOAT_EQ(AdsController::RetryDelaySeconds(failures), expected[failures - 1]) << failures;
    }
    // Two to the millionth power fits in no float, so this shows that the cap also holds where
    // plain doubling would overflow.
    EXPECT_FLOAT_EQ(AdsController::RetryDelaySeconds(1'000'000), 64.0f);
}

TEST_F(AdsControllerTest, FailedLoadsRetryAfterDoublingDelaysAndSuccessResetsThem)
{
    ControllerWithVideo();
    // Showing the video starts the next load; it fails three times, then loads.
    Network->ScriptLoads({LoadResult::Failed, LoadResult::Failed, LoadResult::Failed, LoadResult::Loaded});
    int rewards = 0;
    RequestVideo("revive", &rewards);
    // The three retries need 2 + 4 + 8 = 14 s, so 30 s leaves ample room for the fourth load to
    // succeed before the video is hidden.
    Step(30 * 50); // 30 s at 50 frames a second
    Network->Hide();
    // One more failure after that success waits 2 s again.
    Network->ScriptLoads({LoadResult::Failed, LoadResult::Loaded});
    RequestVideo("revive", &rewards);
    Step(5 * 50);

    const std::vector<float>& times = Network->Recorded().LoadTimes;
    // Entry 0 is the load at initialisation, 1 the failed load at the first show, 2 to 4 its
    // retries, 5 the failed load at the second show and 6 its retry. The assertion stops the test
    // here, since the checks below index up to 6.
    ASSERT_EQ(times.size(), 7u);
    const float expectedGaps[] = {2, 4, 8};
    for (int i = 0; i < 3; ++i) {
        // A retry can only happen on a frame boundary. Frames last 0.02 s, so the tolerance of
        // 0.05 s allows about two of them.
        EXPECT_NEAR(times[i + 2] - times[i + 1], expectedGaps[i], 0.05f) << "retry " << i + 1;
    }
    EXPECT_NEAR(times[6] - times[5], 2.0f, 0.05f) << "the count starts again after a success";
    EXPECT_TRUE(AdsController::IsRewardedLoaded());
}

TEST_F(AdsControllerTest, RequestWithNothingLoadedReportsNotAvailableOnly)
{
    CreateController();
    Network->CompleteInitialization(ConsentDialogState::DoesNotApply); // the load stays pending
    int rewards = 0;
    RequestVideo("revive", &rewards);
    Network->Reward(); // a stray reward report finds no action

    // ElementsAre matches the whole list, so this also proves that no "started" or "watch" record
    // followed. The closing 0 is the network word with NetworkReachable left as the reset leaves
    // it.
    EXPECT_THAT(Records, ElementsAre("available revive not_available 0"));
    EXPECT_EQ(Network->Recorded().Show, 0);
    EXPECT_EQ(rewards, 0);
    EXPECT_FALSE(AdsController::IsRewardedPlaying());
}

TEST_F(AdsControllerTest, OutcomeOfAVideoDecidesTheResultWordAndTheReward)
{
    struct Case {
        const char* name;
        std::vector<ShowStep> steps;
        const char* result;
        int rewards;
    };
    // A click outranks a reward in the result word, and the word is fixed at dismissal: a reward
    // that comes later still pays out, but the record already says "canceled". A second reward
    // report pays nothing, because the action runs once per request.
    const Case cases[] = {
        {"watched", {ShowStep::Rewarded, ShowStep::Hidden}, "watched", 1},
        {"clicked and watched", {ShowStep::Clicked, ShowStep::Rewarded, ShowStep::Hidden}, "clicked", 1},
        {"closed early", {ShowStep::Hidden}, "canceled", 0},
        {"clicked, closed early", {ShowStep::Clicked, ShowStep::Hidden}, "clicked", 0},
        {"reward after dismissal", {ShowStep::Hidden, ShowStep::Rewarded}, "canceled", 1},
        {"reward reported twice", {ShowStep::Rewarded, ShowStep::Rewarded, ShowStep::Hidden}, "watched", 1},
    };
    // Turns the last word of the records into 1, where the test above sees 0.
    AdsController::NetworkReachable = [] { return true; };
    ControllerWithVideo();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Records.clear();
        // Leaves a ready video for the next case; without it, that case's request would report
        // not_available.
        Network->ScriptLoads({LoadResult::Loaded}); // the load asked for at display
        int rewards = 0;
        RequestVideo("revive", &rewards);
        for (const ShowStep step : c.steps) {
            Network->Raise(step);
        }
        EXPECT_THAT(Records, ElementsAre("available revive success 1", "started revive start 1",
                                         std::string("watch revive ") + c.result + " 1"));
        EXPECT_EQ(rewards, c.rewards);
        EXPECT_FALSE(AdsController::IsRewardedPlaying());
    }
}

TEST_F(AdsControllerTest, GameIsSilentWhileAVideoPlaysAndGetsThePlayersSettingBack)
{
    ControllerWithVideo();
    for (const bool soundOn : {true, false}) {
        for (const ShowStep ending : {ShowStep::Rewarded, ShowStep::Hidden, ShowStep::DisplayFailed}) {
            SCOPED_TRACE(testing::Message() << "sound " << soundOn << ", ending " << static_cast<int>(ending));
            GameValues::SetAudioEnabledData(soundOn);
            // On the first pass the video from ControllerWithVideo is already loaded. On later
            // passes this completes the load that the previous show left pending.
            Network->FinishLoad(true); // the load asked for by the previous video, if any
            ASSERT_TRUE(AdsController::IsRewardedLoaded());
            // Half volume matches neither possible end value, so the check after the video proves
            // that the volume was set from the player's setting and not merely left alone or put
            // back to what it was.
            eng::Audio::SetMasterVolume(0.5f);
            if (ending == ShowStep::DisplayFailed) {
                // Queued before the request, because the show, and so its failure, happens inside
                // the request. By the time that returns nothing is playing, which is why the
                // checks for a playing video are skipped for this ending.
                Network->ScriptShows({ShowResult::DisplayFailed});
            }
            int rewards = 0;
            RequestVideo("reward_gems", &rewards);
            EXPECT_EQ(Network->Recorded().Muted, !soundOn); // the video's own sound follows the setting
            if (ending != ShowStep::DisplayFailed) {
                EXPECT_TRUE(AdsController::IsRewardedPlaying());
                EXPECT_EQ(eng::Audio::MasterVolume(), 0.0f);
                ending == ShowStep::Rewarded ? Network->Reward() : Network->Hide();
            }
            // For the rewarded ending the video is still open here, so the sound must come back at
            // the reward and not wait for the dismissal.
            EXPECT_EQ(eng::Audio::MasterVolume(), soundOn ? 1.0f : 0.0f);
            EXPECT_EQ(GameValues::AudioEnabledData(), soundOn); // the persisted setting is untouched
            if (ending == ShowStep::Rewarded) {
                // Closes the rewarded video only after the checks, so that the next pass can start
                // its own.
                Network->Hide();
            }
        }
    }
}

TEST_F(AdsControllerTest, ConsentStateSettlesTheFlagsAtInitialisation)
{
    struct Case {
        const char* name;
        ConsentDialogState state;
        bool gdprShown;
        bool adsBefore;
        bool expectAllowed; // both flags afterwards
        bool expectConsentScreen;
        bool expectWarning;
    };
    // A first start where the dialog applies turns both flags on and opens the screen. A stored
    // refusal is kept and brings the warning instead. Where the dialog does not apply, the flags
    // go on even over a stored no, and an undetermined state changes nothing.
    const Case cases[] = {
        {"applies, never answered", ConsentDialogState::Applies, false, false, true, true, false},
        {"applies, answered with ads refused", ConsentDialogState::Applies, true, false, false, false, true},
        {"does not apply", ConsentDialogState::DoesNotApply, true, false, true, false, false},
        {"not determined", ConsentDialogState::Unknown, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameValues::SetGDPRShown(c.gdprShown);
        GameValues::Data().AdsAllowed = c.adsBefore;
        GameValues::Data().AnalyticsAllowed = c.adsBefore;
        Network = std::make_shared<eng::ScriptedAdNetwork>();
        AdsController::UseNetwork(Network);
        AdsController& controller = CreateController();

        int screens = 0;
        int warnings = 0;
        bool allowedWhenScreenOpened = false;
        // Reads the flags inside the handler, because both must already be on when the screen
        // opens; a check after initialisation could not tell the order.
        auto screen = Hub::ShowGDPR.Subscribe([&] {
            ++screens;
            allowedWhenScreenOpened = GameValues::AdsAllowed() && GameValues::AnalyticsAllowed();
        });
        auto warning = Hub::ShowPopupGDPRWarning.Subscribe([&] { ++warnings; });
        Network->CompleteInitialization(c.state);

        EXPECT_EQ(GameValues::AdsAllowed(), c.expectAllowed);
        EXPECT_EQ(GameValues::AnalyticsAllowed(), c.expectAllowed);
        EXPECT_EQ(screens, c.expectConsentScreen ? 1 : 0);
        EXPECT_EQ(allowedWhenScreenOpened, c.expectConsentScreen);
        EXPECT_EQ(warnings, c.expectWarning ? 1 : 0);
        // Both handlers refer to locals of this pass, so they are disposed before those go out of
        // scope.
        screen.Dispose();
        warning.Dispose();
        // A controller left alive would answer the next case's signals alongside the new one.
        World().Destroy(controller.Owner());
        Step();
    }
}

TEST_F(AdsControllerTest, ContinuingTheConsentScreenPassesTheAdsConsentAndRecordsIt)
{
    CreateController();
    Network->CompleteInitialization(ConsentDialogState::Applies);
    EXPECT_EQ(Network->Recorded().UserConsent, false) << "no consent is passed before the answer";
    // Initialisation has already switched the ads flag on for this unanswered state, which is why
    // the answer passes true although the test sets no flag itself.
    Hub::GDPRUpdated.Fire();
    EXPECT_EQ(Network->Recorded().UserConsent, true);
    EXPECT_TRUE(GameValues::GDPRShown());
}

TEST_F(AdsControllerTest, TheNetworkHearsOnlyASettledAnswerAndHearsTheStoredOneOnEveryStart)
{
    // What the network is told before and after its initialisation; it keeps nothing between
    // runs, so a start after the answer must tell it again.
    struct Case {
        const char* name;
        ConsentDialogState state;
        bool gdprShown;
        bool adsAllowed;
        bool consentBeforeInit;
        bool consentAfterInit;
        bool settled;
    };
    // A stored yes counts only together with gdprShown, so the stale yes is not passed on. Settled
    // means that there is an answer, not that it is yes: with ads refused, consent stays false
    // while the state is settled.
    const Case cases[] = {
        {"first start, dialog applies", ConsentDialogState::Applies, false, false, false, false, false},
        {"first start, stale yes in the record", ConsentDialogState::Applies, false, true, false, false, false},
        {"answered yes before", ConsentDialogState::Applies, true, true, true, true, true},
        {"answered, ads refused since", ConsentDialogState::Applies, true, false, false, false, true},
        {"dialog does not apply", ConsentDialogState::DoesNotApply, false, false, false, true, true},
        {"not determined, never answered", ConsentDialogState::Unknown, false, true, false, false, false},
        {"not determined, answered before", ConsentDialogState::Unknown, true, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ConsentSettled is static, so without this reset an earlier case's answer could show up
        // in the check before initialisation.
        AdsController::ResetStatics();
        GameValues::SetGDPRShown(c.gdprShown);
        GameValues::Data().AdsAllowed = c.adsAllowed;
        GameValues::Data().AnalyticsAllowed = c.adsAllowed;
        Network = std::make_shared<eng::ScriptedAdNetwork>();
        AdsController::UseNetwork(Network);
        AdsController& controller = CreateController();
        EXPECT_EQ(Network->Recorded().UserConsent, c.consentBeforeInit);
        // Before the network reports its state, the stored gdprShown alone decides this; the
        // stored ads flag has no say.
        EXPECT_EQ(AdsController::ConsentSettled(), c.gdprShown);

        Network->CompleteInitialization(c.state);
        EXPECT_EQ(Network->Recorded().UserConsent, c.consentAfterInit);
        EXPECT_EQ(AdsController::ConsentSettled(), c.settled);
        World().Destroy(controller.Owner());
        Step();
    }
}

TEST_F(AdsControllerTest, RewardedVideoSwitchedOffLoadsNothing)
{
    // Must come before the controller is created, so that its first frame already finds rewarded
    // video off.
    Switches->SetRewardedEnabled(false);
    CreateController();
    Network->CompleteInitialization(ConsentDialogState::DoesNotApply);
    Step(10);
    EXPECT_THAT(Network->Recorded().LoadTimes, IsEmpty());
}

TEST_F(AdsControllerTest, SdkKeyReachesTheNetworkButNoLogLine)
{
    // One repeated character makes every 16-character slice of the key identical, so the search
    // below finds a leaked piece of that length from any part of it.
    const std::string key(86, 'Q');
    std::vector<std::string> lines;
    eng::Log::SetListener([&](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });

    eng::SceneObject& object = GameScene->CreateObject("Ads");
    // Kept inactive until the key and the debug flag are set, so the controller starts with both
    // in place.
    object.SetActive(false);
    auto& controller = object.AddComponent<AdsController>();
    controller.SdkKey = key;
    ContentField<bool>(controller, "_enableDebug") = true;
    object.SetActive(true);
    Step();
    // The failed load brings the retry path, and whatever it logs, into the check. The retry comes
    // after 2 s, within the 3 s stepped below.
    Network->ScriptLoads({LoadResult::Failed, LoadResult::Loaded});
    Network->CompleteInitialization(ConsentDialogState::Applies);
    Step(3 * 50);
    int rewards = 0;
    RequestVideo("gift_ads", &rewards);
    Network->Click();
    Network->Reward();
    Network->Hide();
    Hub::GDPRUpdated.Fire();

    EXPECT_EQ(Network->Recorded().SdkKey, key);
    EXPECT_EQ(rewards, 1);
    // With no lines captured, the loop below would pass without checking anything.
    ASSERT_GE(lines.size(), 3u); // the debug lines were written
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find(key.substr(0, 16)), std::string::npos) << line;
        EXPECT_TRUE(line.starts_with("AdsController:: (Ads) ")) << "led by the controller's name: " << line;
    }
}

TEST_F(AdsControllerTest, TesterKeepsItsButtonUsableOnlyWhileAVideoIsLoaded)
{
    ControllerWithVideo();
    auto& button = GameScene->CreateObject("Button").AddComponent<eng::Button>();
    auto& tester = GameScene->CreateObject("Tester").AddComponent<AdsButtonTester>();
    ContentField<eng::Ref<eng::Button>>(tester, "_button") = &button;
    Step(2);
    EXPECT_TRUE(button.Interactable);

    int rewards = 0;
    RequestVideo("unlock_character", &rewards); // uses the video up; the next load is pending
    Step();
    EXPECT_FALSE(button.Interactable);

    // No outcome was queued for this load, so it stays pending until it is finished by hand; that
    // is what makes the unusable state above observable.
    Network->FinishLoad(true);
    Step();
    EXPECT_TRUE(button.Interactable);
}

} // namespace
} // namespace sightrun::test
