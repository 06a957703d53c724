/*
 * Checks the signals that Hub holds as a set: the order in which Hub::All() lists them, what
 * Hub::Reset() does to live subscriptions, the JSON text a TraceRecorder writes, and the
 * allocations made by firing. The signals are reached through Hub itself and not created per test,
 * so a subscription is state on a shared object, and the tests keep its handle in a local. The
 * trace test fires signals of different payload types while a recorder exists and compares the
 * whole text at the end.
 */
#include "core/Hub.h"

#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"
#include "tests/support/AllocationCounter.h"

#include "characters/CharacterData.h"
#include "core/AchievementData.h"
#include "core/TraceRecorder.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"

#include <sstream>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using HubTest = GameFixture;

// The whole vector is compared, so adding, removing, renaming or moving a signal fails here until
// the list below is changed in the same way.
TEST_F(HubTest, CatalogueHoldsEverySignalInOrder)
{
    const std::vector<std::string> expected{"LevelLoaded",
                                            "LevelStarted",
                                            "LevelStartedAnalytic",
                                            "LevelFailed",
                                            "LevelComplete",
                                            "LevelFinish",
                                            "LevelCompleteScreenClosed",
                                            "SkinUnlocked",
                                            "AdAvailable",
                                            "AdStarted",
                                            "AdWatch",
                                            "LevelProgressChanged",
                                            "Continue",
                                            "Restart",
                                            "LoadNextLevel",
                                            "CoinsValueChanged",
                                            "AchievementUnlocked",
                                            "HookupCamera",
                                            "CharacterChanged",
                                            "GoBack",
                                            "ShopScrolled",
                                            "ShopClosed",
                                            "ShowRateUs",
                                            "DetectInterstitial",
                                            "HideRateUs",
                                            "TrackRateUs",
                                            "RewardedVideoLoaded",
                                            "ShowRewardedVideo",
                                            "TrackSocialEvent",
                                            "ShowGDPR",
                                            "GDPRUpdated",
                                            "ShowPopupGDPRWarning"};
    std::vector<std::string> names;
    for (const SignalBase* signal : Hub::All()) {
        names.emplace_back(signal->Name());
    }
    EXPECT_EQ(names, expected);
}

// Both handles are still held when Reset runs, so a count of zero shows that the reset itself
// ended the subscriptions, for a signal without a value as well as for one with an int.
TEST_F(HubTest, ResetEndsEverySubscription)
{
    int calls = 0;
    auto a = Hub::Restart.Subscribe([&] { ++calls; });
    auto b = Hub::CoinsValueChanged.Subscribe([&](int) { ++calls; });
    Hub::Reset();
    Hub::Restart.Fire();
    Hub::CoinsValueChanged.Fire(3);
    EXPECT_EQ(calls, 0);
    a.Dispose(); // handles of a reset hub still dispose harmlessly
}

// The payload's form follows its type: no value gives null, a number stands as it is, a data
// pointer gives its id, a struct gives an object, and two values give an array.
TEST_F(HubTest, TraceWritesOneLinePerFireWithItsPayload)
{
    CharacterData tourist;
    // The trace identifies a character by this field, so it has to be set before the fire.
    ContentField<std::string>(tourist, "_id") = "tourist";
    const AchievementData tower("eiffel");
    auto& camera = GameScene->CreateObject("UICamera").AddComponent<eng::Camera>();

    // Declared before the recorder, so it is destroyed after it and the recorder never outlives
    // the stream it writes to.
    std::ostringstream out;
    TraceRecorder recorder(out);
    Hub::LevelLoaded.Fire(0);
    // Moves the clock on between fires: the first line has frame 0 and time 0, the later ones
    // frame 2 and time 0.04, which is two frames of 0.02 s.
    Step(2);
    Hub::LevelStarted.Fire();
    Hub::LevelFailed.Fire(0.5f);
    Hub::SkinUnlocked.Fire(&tourist);
    // A null pointer must come out as JSON null and not be followed to read an id.
    Hub::SkinUnlocked.Fire(nullptr);
    Hub::AchievementUnlocked.Fire(&tower);
    Hub::AdWatch.Fire(AdWatchedData{AdType::Rewarded, "wifi", "revive", "watched"});
    Hub::TrackRateUs.Fire("periodic", 5);
    // A callable has no text form and is written as null, but it keeps its place in the array, so
    // "revive" stays the second element.
    Hub::ShowRewardedVideo.Fire([] {}, "revive");
    // The inner quotes must be escaped in the trace, or the line would no longer be valid JSON.
    Hub::ShowRateUs.Fire("say \"hi\"");
    // The camera is written as the name of the scene object that carries it.
    Hub::HookupCamera.Fire(&camera);

    const std::string expected =
        R"({"frame":0,"time":0,"signal":"LevelLoaded","payload":0})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"LevelStarted","payload":null})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"LevelFailed","payload":0.5})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"SkinUnlocked","payload":"tourist"})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"SkinUnlocked","payload":null})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"AchievementUnlocked","payload":"eiffel"})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"AdWatch","payload":{"AdType":1,"Network":"wifi","Placement":"revive","Result":"watched"}})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"TrackRateUs","payload":["periodic",5]})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"ShowRewardedVideo","payload":[null,"revive"]})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"ShowRateUs","payload":"say \"hi\""})"
        "\n"
        R"({"frame":2,"time":0.04,"signal":"HookupCamera","payload":"UICamera"})"
        "\n";
    // An exact comparison of the text: key order, spacing and number format are part of what is
    // checked.
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(recorder.LinesWritten(), 11u);
}

// Allocations in handlers would count too, so these only raise an integer.
TEST_F(HubTest, WithoutARecorderFiringHubSignalsAllocatesNothing)
{
    int received = 0;
    auto a = Hub::LevelProgressChanged.Subscribe([&](float) { ++received; });
    auto b = Hub::TrackRateUs.Subscribe([&](const NonAllocTuple<std::string, int>&) { ++received; });
    auto c = Hub::AdWatch.Subscribe([&](const AdWatchedData&) { ++received; });
    // Built before the counting scope opens, so the cost of constructing it is not charged to
    // Fire.
    const AdWatchedData ad{AdType::Rewarded, "wifi", "revive", "watched"};

    AllocationScope allocations;
    Hub::LevelProgressChanged.Fire(0.25f);
    Hub::TrackRateUs.Fire("by_user", 3);
    Hub::AdWatch.Fire(ad);
    EXPECT_EQ(allocations.Count(), 0u);
    // Three deliveries show that the handlers did run, so the zero above does not come from firing
    // to nobody.
    EXPECT_EQ(received, 3);
}

} // namespace
} // namespace sightrun::test
