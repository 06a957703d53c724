// What the analytics component sends the three event services for the game's signals: the
// level events with their clock, the ad, skin and rating events, the social network's own
// level event, the stand-ins for gaps in ad records, and its log lines.

#include "integration/AnalyticsIntegration.h"

#include "characters/CharacterData.h"
#include "core/Hub.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "game/GameValues.h"
#include "integration/AdsController.h"
#include "integration/EventServices.h"
#include "integration/IntegrationBootstrap.h"
#include "tests/game/GameFixture.h"
#include "tests/game/integration/RecordingEventServices.h"
#include "tests/game/utility/ContentField.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

// The name in brackets is that of the scene object, so it must match the one CreateIntegration
// gives; otherwise the listener would drop the component's lines and Lines would stay empty.
constexpr std::string_view Prefix = "AnalyticsIntegration:: (SDK Integration) ";

// The using declarations make GameScene and Step public, because the table's actions are free
// lambdas that get the fixture by reference.
class AnalyticsFixture : public GameFixture {
public:
    using GameFixture::GameScene;
    using GameFixture::Step;

    AnalyticsFixture()
    {
        // Twenty frames a second: 2.5 s is 50 steps and 12.3 s is 246.
        FrameSeconds = 0.05f;
        // These tests make their own component; the start-up's copy would send everything twice.
        IntegrationBootstrap::Reset();
        // Lines from other components are ignored, so a test can compare Lines as a whole even
        // when, say, an ads controller is running too.
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (line.starts_with(Prefix)) {
                Lines.push_back(std::string(level == eng::LogLevel::Warning ? "warning " : "") +
                                std::string(line.substr(Prefix.size())));
            }
        });
    }

    /// A component on "SDK Integration" past its first frame.
    AnalyticsIntegration& CreateIntegration(bool enableDebug = true)
    {
        eng::SceneObject& object = GameScene->CreateObject("SDK Integration");
        // Inactive while the debug flag is written, so the component sees the chosen value from
        // its start, including for its creation line.
        object.SetActive(false);
        auto& integration = object.AddComponent<AnalyticsIntegration>();
        ContentField<bool>(integration, "enableDebug") = enableDebug;
        object.SetActive(true);
        Step();
        return integration;
    }

    // Clears what creation or a level start left behind, so that a test can compare the complete
    // journal and log with just what its own action caused.
    void Forget()
    {
        Services.Journal.clear();
        Lines.clear();
    }

    // Rounds to the nearest frame count because the float division can land just below a whole
    // number, and truncating would then lose a frame.
    void StepSeconds(float seconds) { Step(static_cast<int>(std::lround(seconds / FrameSeconds))); }

    /// The "time" of the last "level_finish" the analytics service received, or "-".
    std::string LastFinishTime() const
    {
        // Searches from the newest entry back. Only the analytics copy is matched, since the same
        // event is also journalled for the other two services.
        for (auto line = Services.Journal.rbegin(); line != Services.Journal.rend(); ++line) {
            if (line->starts_with("analytics level_finish")) {
                // Skips the five characters of "time=" and reads up to the next comma, so
                // "time=13, skin_name=Backpacker" gives "13". This relies on another parameter
                // following the time.
                const std::size_t at = line->find("time=") + 5;
                return line->substr(at, line->find(',', at) - at);
            }
        }
        // Cannot be mistaken for a time, so a missing finish event fails the comparison.
        return "-";
    }

    // One journal serves the three services, with entries such as "social tutorial" that start
    // with the service's name, so it shows the order between services as well.
    RecordingEventServices Services;
    /// The component's log lines without their prefix; warnings marked "warning ".
    std::vector<std::string> Lines;
};

/// The three services' lines for one ordinary event, in the order they are sent.
std::vector<std::string> AllThree(const std::string& event, bool flushed = false)
{
    std::vector<std::string> lines{"attribution " + event, "analytics " + event};
    if (flushed) {
        // The flush sits between the analytics and social entries: the buffered events go out
        // before the social service is told.
        lines.emplace_back("analytics send buffered");
    }
    lines.push_back("social " + event);
    return lines;
}

std::vector<std::string> Then(std::vector<std::string> lines, const std::vector<std::string>& more)
{
    // The first list is taken by value, so appending changes a copy and leaves the caller's list
    // as it was.
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

struct EdgeCase {
    const char* Name;
    // Applied before the component is created, because creation is when the social service gets
    // initialised.
    bool SocialInitialises = true;
    /// Runs after the component's first frame; the journal is cleared before and by `Forget`.
    std::function<void(AnalyticsFixture&)> Act;
    // The complete journal after Act, in order; an extra event fails the case just as a missing
    // one does.
    std::vector<std::string> Events;
    std::vector<std::string> LogLines;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of the raw bytes of the struct.
void PrintTo(const EdgeCase& edge, std::ostream* out)
{
    *out << edge.Name;
}

// Takes the zero-based level index, while events normally carry the index plus one: 2 is sent as
// level 3. The start's own events are forgotten, so a case lists only what follows.
void StartLevel(AnalyticsFixture& test, int level)
{
    GameValues::SetCurrentLevel(level);
    GameValues::SetCurrentCharacter("Backpacker");
    Hub::LevelStartedAnalytic.Fire();
    test.Forget();
}

// Times and progress are expected rounded up to whole seconds and percent, and the log line shows
// the raw fraction next to the percentage. Level starts and finishes are flushed at once, which
// the `true` passed to AllThree stands for; ad and rating events are not.
const EdgeCase EdgeCases[] = {
    {"LevelIndexFourStartsLevelFive",
     true,
     [](AnalyticsFixture&) {
         GameValues::SetCurrentLevel(4);
         Hub::LevelStartedAnalytic.Fire();
     },
     AllThree("level_start {level=5}", true),
     {"Level Started 5"}},
    {"FailingAtFortyTwoPointOnePercentAfterTwelvePointThreeSeconds",
     true,
     [](AnalyticsFixture& test) {
         StartLevel(test, 2);
         // 246 frames make 12.3 s, sent as 13; the progress of 0.421 is 42.1 percent, sent as 43.
         test.StepSeconds(12.3f);
         Hub::LevelProgressChanged.Fire(0.421f);
         Hub::LevelFailed.Fire(0.421f);
     },
     AllThree("level_finish {result=false, time=13, skin_name=Backpacker, level=3, progress=43}", true),
     {"Level 3 Complete false: 0.421 43%"}},
    {"RewardedVideoWithNothingLoadedIsNotAvailable",
     true,
     [](AnalyticsFixture& test) {
         // A real ads controller with no video loaded turns the request into an AdAvailable
         // signal, and that signal is what the analytics component reports. The case thus covers
         // the chain between the two components.
         test.GameScene->CreateObject("Ads").AddComponent<AdsController>();
         test.Step();
         test.Forget();
         Hub::ShowRewardedVideo.Fire([] {}, "revive");
     },
     AllThree("video_ads_available {placement=revive, result=not_available, network=0, ad_type=rewarded}"),
     {"Ad Available rewarded: 0 revive not_available"}},
    {"ThreeStarsFromThePeriodicPrompt",
     true,
     [](AnalyticsFixture&) { Hub::TrackRateUs.Fire("periodic", 3); },
     AllThree("rate_us {show_reason=periodic, rate_result=3}"),
     {"Log Rate Us periodic 3"}},
    // At the finish the runner's last report is the frame before it, just short of the end.
    {"CompletionThenTheSocialLevelAchieved",
     true,
     [](AnalyticsFixture& test) {
         StartLevel(test, 6);
         test.StepSeconds(2.5f);
         // LevelFinish carries no progress, so the event uses this last report: 99.87 percent is
         // sent as 100. The ordinary event names level 7, while the social network's own event
         // takes the index, 6.
         Hub::LevelProgressChanged.Fire(0.9987f);
         Hub::LevelFinish.Fire();
     },
     Then(AllThree("level_finish {result=true, time=3, skin_name=Backpacker, level=7, progress=100}", true),
          {"social fb_mobile_level_achieved +1 {fb_level=6}"}),
     {"Level 7 Complete true: 0.9987 100%"}},
    {"CompletionAtTheFullRoadNamesTheLevelNumberAsItStands",
     true,
     [](AnalyticsFixture& test) {
         StartLevel(test, 6);
         // With progress at exactly 1 the ordinary event carries 6, without the one added in the
         // case above, so both events name the same number. No frame passes after the start, hence
         // a time of 0.
         Hub::LevelProgressChanged.Fire(1.0f);
         Hub::LevelFinish.Fire();
     },
     Then(AllThree("level_finish {result=true, time=0, skin_name=Backpacker, level=6, progress=100}", true),
          {"social fb_mobile_level_achieved +1 {fb_level=6}"}),
     {"Level 6 Complete true: 1 100%"}},
    {"CompletionWithoutTheSocialServiceSendsNoLevelAchieved",
     false,
     [](AnalyticsFixture& test) {
         StartLevel(test, 0);
         // A completion still sends the last reported progress, here 50. The uninitialised social
         // service loses just its own level event; the ordinary level_finish is handed to it all
         // the same.
         Hub::LevelProgressChanged.Fire(0.5f);
         Hub::LevelFinish.Fire();
     },
     AllThree("level_finish {result=true, time=0, skin_name=Backpacker, level=1, progress=50}", true),
     {"Level 1 Complete true: 0.5 50%"}},
    {"SocialEventGoesToTheSocialServiceAlone",
     true,
     [](AnalyticsFixture&) { Hub::TrackSocialEvent.Fire("tutorial"); },
     {"social tutorial"},
     {"Social event tutorial"}},
    {"SocialEventIsSkippedWhileTheServiceIsNotInitialised",
     false,
     [](AnalyticsFixture&) { Hub::TrackSocialEvent.Fire("tutorial"); },
     {},
     {"Social event tutorial"}},
};

class AnalyticsEdgeCaseTest : public AnalyticsFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(AnalyticsEdgeCaseTest, SendsWhatTheGameDid)
{
    const EdgeCase& edge = GetParam();
    // Has to precede CreateIntegration, since the component initialises the social service as it
    // starts.
    Services.SetSocialInitialises(edge.SocialInitialises);
    CreateIntegration();
    Forget();

    edge.Act(*this);

    EXPECT_EQ(Services.Journal, edge.Events);
    EXPECT_EQ(Lines, edge.LogLines);
}

// The case names become part of the test names, so they must be unique and hold nothing but
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Events, AnalyticsEdgeCaseTest, ::testing::ValuesIn(EdgeCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.Name; });

TEST_F(AnalyticsFixture, CreationInitialisesTheSocialServiceAndSaysSo)
{
    CreateIntegration();

    EXPECT_EQ(Services.Journal, std::vector<std::string>{"social initialise"});
    EXPECT_EQ(Lines, std::vector<std::string>{"Init Analytics Integration"});
}

TEST_F(AnalyticsFixture, GapsInAdRecordsAreSentAsUndefinedWithAWarning)
{
    struct Case {
        AdWatchedData Record;
        bool Watched; ///< through `AdWatch`, else `AdStarted`
        bool EnableDebug;
        std::string Event;
        std::vector<std::string> Warnings;
    };
    // An empty text is sent as "undefined", with one warning per gap in the order network,
    // placement, result, ahead of the event's own line. An unknown ad type is sent as "unknown"
    // and gets no warning itself. With debug off the gap is still filled, but nothing is logged.
    const Case cases[] = {
        {{AdType::Unknown, "", "", ""},
         false,
         true,
         "video_ads_started {placement=undefined, result=undefined, network=undefined, ad_type=unknown}",
         {"warning Network not defined for unknown", "warning Placement not defined for unknown",
          "warning Result not defined for unknown", "Ad Started unknown: undefined undefined undefined"}},
        {{AdType::Rewarded, "1", "", "watched"},
         true,
         true,
         "video_ads_watch {placement=undefined, result=watched, network=1, ad_type=rewarded}",
         {"warning Placement not defined for rewarded", "Ad Shown rewarded: 1 undefined watched"}},
        {{AdType::Rewarded, "", "gift_ads", "start"},
         false,
         false,
         "video_ads_started {placement=gift_ads, result=start, network=undefined, ad_type=rewarded}",
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Event);
        AnalyticsIntegration& integration = CreateIntegration(c.EnableDebug);
        Forget();

        (c.Watched ? Hub::AdWatch : Hub::AdStarted).Fire(c.Record);

        EXPECT_EQ(Services.Journal, AllThree(c.Event));
        EXPECT_EQ(Lines, c.Warnings);
        // Removes this pass's component before the next is made; two live ones would each send the
        // event, and the journal would hold it twice.
        eng::Destroy(integration.Owner());
        Step();
    }
}

TEST_F(AnalyticsFixture, SkinUnlockSendsTheModelsNameAndPricingOnlyWhenThereIsAModel)
{
    eng::Content::SetRoot(SIGHTRUN_CONTENT_DIR);
    const auto modelled = eng::AssetDatabase::Load<CharacterData>("assets/characters/Characters/Astronaut");
    // Without a model the last case could not show that an event is sent, so the test stops here
    // if the asset or its prefab is not there.
    ASSERT_TRUE(modelled && modelled->Prefab());
    // A default character has no prefab, which stands for the case of a skin without a model.
    const auto unmodelled = std::make_shared<CharacterData>();
    CreateIntegration();
    struct Case {
        const CharacterData* Character;
        std::vector<std::string> Events;
    };
    const Case cases[] = {
        {nullptr, {}},
        {unmodelled.get(), {}},
        {modelled.get(), AllThree("skin_unlocked {skin_name=Astronaut, skin_type=ads}")},
    };
    for (const Case& c : cases) {
        Forget();
        Hub::SkinUnlocked.Fire(c.Character);
        EXPECT_EQ(Services.Journal, c.Events);
    }
}

TEST_F(AnalyticsFixture, LevelClockFollowsTheTimeScale)
{
    CreateIntegration();
    struct Case {
        float TimeScale;
        const char* Seconds; ///< after 2.5 s of real time
    };
    // The clock counts scaled time and the result is rounded up: 2.5 s gives 3, at half speed 1.25
    // gives 2, at double speed 5 stays 5, and a stopped game gives 0.
    for (const Case c : {Case{1.0f, "3"}, Case{0.5f, "2"}, Case{2.0f, "5"}, Case{0.0f, "0"}}) {
        SCOPED_TRACE(c.TimeScale);
        eng::Time::SetTimeScale(c.TimeScale);
        // Restarts the clock, so the seconds of the previous pass do not add up into this one.
        Hub::LevelStartedAnalytic.Fire();
        StepSeconds(2.5f);
        Hub::LevelFailed.Fire(0.3f);
        EXPECT_EQ(LastFinishTime(), c.Seconds);
    }
}

TEST_F(AnalyticsFixture, EveryFinishCountsFromTheLastStart)
{
    CreateIntegration();
    Hub::LevelStartedAnalytic.Fire();
    // A finish reads the clock without stopping it: 2.5 s gives 3, 4.5 gives 5 and 5.7 gives 6.
    // The fourth step is a new start, which sends no finish, so the last time read is still 6; the
    // 0.5 s after it gives 1.
    const struct {
        float Seconds;
        const std::function<void()> Finish;
        const char* Time;
    } finishes[] = {
        {2.5f, [] { Hub::LevelFailed.Fire(0.2f); }, "3"}, {2.0f, [] { Hub::LevelFailed.Fire(0.4f); }, "5"},
        {1.2f, [] { Hub::LevelFinish.Fire(); }, "6"},     {0.5f, [] { Hub::LevelStartedAnalytic.Fire(); }, "6"},
        {0.5f, [] { Hub::LevelFailed.Fire(0.1f); }, "1"},
    };
    for (const auto& finish : finishes) {
        StepSeconds(finish.Seconds);
        finish.Finish();
        EXPECT_EQ(LastFinishTime(), finish.Time);
    }
}

TEST_F(AnalyticsFixture, WithoutDebugNothingIsLogged)
{
    CreateIntegration(false);
    Hub::LevelStartedAnalytic.Fire();
    Hub::AdAvailable.Fire(AdWatchedData{});
    Hub::TrackRateUs.Fire("by_user", 5);
    Hub::TrackSocialEvent.Fire("tutorial");
    Hub::LevelFinish.Fire();

    // Creation adds 1 entry, the level start 4 with its flush, the ad and the rating 3 each, the
    // social event 1, and the finish 5 with its flush and the social level event, which makes 17.
    EXPECT_EQ(Services.Journal.size(), 17U) << "the events are sent all the same";
    EXPECT_EQ(Lines, std::vector<std::string>{});
}

/// Services that take the events and keep nothing, so that only the component's own work counts.
struct DiscardingServices final : eng::IMobileAnalytics, eng::IInstallAttribution, eng::ISocialAppEvents {
    void ReportEvent(std::string_view, const eng::EventParameters&) override {}
    void SendBufferedEvents() override {}
    void SetDeveloperKey(std::string_view) override {}
    void SetDebugMode(bool) override {}
    void SetApplicationId(std::string_view) override {}
    void Initialise(std::string_view, std::string_view) override {}
    void TrackEvent(std::string_view, const eng::EventParameters&) override {}
    void Initialise() override {}
    // Reports itself ready so that the social events are really sent and their cost is counted
    // too.
    bool IsInitialised() const override { return true; }
    void LogAppEvent(std::string_view, std::optional<double>, const eng::EventParameters*) override {}
};

TEST_F(AnalyticsFixture, SendingEventsMakesNoTextOnceItsNumbersAreCached)
{
    DiscardingServices discarding;
    CreateIntegration(false);
    // Swapped in after creation, because the recording services build journal strings whose
    // allocations would be counted as the component's.
    EventServices::Analytics = &discarding;
    EventServices::Attribution = &discarding;
    EventServices::Social = &discarding;
    // Built outside the counted scope, so the allocations of its own strings do not count.
    const AdWatchedData record{AdType::Rewarded, "1", "revive", "watched"};
    const auto level = [&record] {
        Hub::LevelStartedAnalytic.Fire();
        Hub::LevelProgressChanged.Fire(0.5f);
        Hub::LevelFailed.Fire(0.5f);
        Hub::AdWatch.Fire(record);
        Hub::LevelFinish.Fire();
    };
    level(); // caches the level, time and progress texts

    const AllocationScope scope;
    // Repeats the same level, time of 0 and progress of 50, so each number's text is already
    // cached; a new value could need a fresh string and break the zero count.
    level();
    EXPECT_EQ(scope.Count(), 0U);
}

} // namespace
} // namespace sightrun::test
