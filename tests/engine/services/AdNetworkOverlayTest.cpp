/*
 * Runs the simulated ad network inside a test world and checks what its on-screen overlay shows.
 * The network is attached to the world, so stepping frames moves its clock, and the overlay is
 * read after a step that lets it follow the network's state. Presses on the overlay's buttons
 * travel the other way and come back as network events.
 */
#include "engine/services/AdNetworkOverlay.h"

#include "engine/core/SceneObject.h"
#include "engine/services/AdNetworkSimulated.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiStatics.h"
#include "tests/support/WorldFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

class SimulatedAdOverlayTest : public test::WorldFixture {
protected:
    // Extends the base reset with the interface's own static state, so nothing from the interface
    // carries over between tests.
    void ResetStatics() override
    {
        WorldFixture::ResetStatics();
        Ui::ResetStatics();
    }
};

TEST_F(SimulatedAdOverlayTest, MirrorsTheVideoAndForwardsItsButtons)
{
    SimulatedAdNetwork::Settings settings;
    settings.InitializeSeconds = 0.0f;
    settings.LoadSeconds = 0.0f;
    settings.VideoSeconds = 3.0f;
    settings.CloseAvailableAfterSeconds = 1.0f;
    auto network = std::make_shared<SimulatedAdNetwork>(settings);
    network->Attach(World());
    SimulatedAdOverlay& overlay = SimulatedAdOverlay::Create(MainScene(), network);
    int clicks = 0;
    int hides = 0;
    auto clicked = network->RewardedClicked().Subscribe([&](const std::string&) { ++clicks; });
    auto hidden = network->RewardedHidden().Subscribe([&](const std::string&) { ++hides; });

    // Quarter-second frames add up exactly in floating point, so the times below fall where they
    // are meant to.
    FrameSeconds = 0.25f;
    network->InitializeSdk();
    Step();
    network->LoadRewardedAd("unit");
    Step();
    ASSERT_TRUE(network->IsRewardedAdReady("unit"));
    EXPECT_FALSE(overlay.Panel()->ActiveSelf());

    network->ShowRewardedAd("unit");
    Step();
    EXPECT_TRUE(overlay.Panel()->ActiveSelf());
    EXPECT_FALSE(overlay.CloseButton()->ActiveSelf());
    // One frame has passed, so 2.75 s remain and are shown as 3; after six frames 1.5 s remain and
    // are shown as 2.
    EXPECT_EQ(overlay.Countdown()->GetText(), "3 s");
    overlay.LearnMoreButton()->GetComponent<Button>()->Press();
    EXPECT_EQ(clicks, 1);

    Step(5); // 1.5 s in: closing is available, before the reward
    EXPECT_TRUE(overlay.CloseButton()->ActiveSelf());
    EXPECT_EQ(overlay.Countdown()->GetText(), "2 s");
    overlay.CloseButton()->GetComponent<Button>()->Press();
    Step();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(network->Overlay().RewardGranted);
    EXPECT_FALSE(overlay.Panel()->ActiveSelf());
    // The handlers refer to the local counters, so they are detached before those go out of scope.
    clicked.Dispose();
    hidden.Dispose();
}

TEST_F(SimulatedAdOverlayTest, EachVideoSaysWhetherItIsPersonalisedByTheConsentPassedBeforeIt)
{
    SimulatedAdNetwork::Settings settings;
    settings.InitializeSeconds = 0.0f;
    settings.LoadSeconds = 0.0f;
    settings.VideoSeconds = 3.0f;
    // Closing is possible at once and the video does not dismiss itself, so each case ends exactly
    // where the test calls Close.
    settings.CloseAvailableAfterSeconds = 0.0f;
    settings.CloseWhenFinished = false;
    auto network = std::make_shared<SimulatedAdNetwork>(settings);
    network->Attach(World());
    SimulatedAdOverlay& overlay = SimulatedAdOverlay::Create(MainScene(), network);
    network->InitializeSdk();
    Step();

    // The consent as passed before each video; a change while one plays applies to the next.
    struct Case {
        bool Consent;
        std::string_view Shown;
    };
    for (const Case c :
         {Case{true, SimulatedAdOverlay::PersonalisedText}, Case{false, SimulatedAdOverlay::NotPersonalisedText},
          Case{true, SimulatedAdOverlay::PersonalisedText}}) {
        SCOPED_TRACE(c.Consent);
        network->SetHasUserConsent(c.Consent);
        network->LoadRewardedAd("unit");
        Step();
        network->ShowRewardedAd("unit");
        Step();
        EXPECT_EQ(overlay.Personalisation()->GetText(), c.Shown);
        // Flipping the consent during the video must leave its text alone. The next case then sets
        // its own value before loading.
        network->SetHasUserConsent(!c.Consent);
        Step();
        EXPECT_EQ(overlay.Personalisation()->GetText(), c.Shown);
        // A video left open would make the next show fail, so the test stops here if closing is
        // refused.
        ASSERT_TRUE(network->Close());
        Step();
    }
}

} // namespace
} // namespace eng
