// The interface's bursts: the coin burst waits five frames and replaces the last one, the shipped
// coin reward flies to the complete screen's balance, and the flag callers wait on is cleared
// whenever a burst sequence ends, also when it is cut short.

#include "ui/results/VisualEffectUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"
#include "ui/results/CoinFlight.h"
#include "ui/results/ResultsStatics.h"

#include <gtest/gtest.h>

#include <map>

namespace sightrun::test {
namespace {

class VisualEffectUITest : public GameFixture {
protected:
    VisualEffectUITest()
    {
        ResultsStatics::Reset();
        eng::Content::SetRoot(SIGHTRUN_RESULTS_TEST_CONTENT);
        Effects = &GameScene->CreateObject("Effects");
        // Off until the templates and the position are filled in, so that the component first
        // becomes active with all of them in place.
        Effects->SetActive(false);
        Fx = &Effects->AddComponent<VisualEffectUI>();
        const auto burst = eng::AssetDatabase::LoadTemplate("templates/Burst");
        ContentField<std::shared_ptr<eng::Template>>(*Fx, "_coinsFX") = burst;
        ContentField<std::shared_ptr<eng::Template>>(*Fx, "_unlockCharacterFX") = burst;
        CoinsPosition = &Effects->CreateChild("CoinsPos");
        ContentField<eng::Ref<eng::Transform>>(*Fx, "_fxPosTransform") = &CoinsPosition->GetTransform();
        Effects->SetActive(true);
    }
    ~VisualEffectUITest() override { ResultsStatics::Reset(); }

    eng::SceneObject* Effects = nullptr;
    VisualEffectUI* Fx = nullptr;
    eng::SceneObject* CoinsPosition = nullptr;
};

TEST_F(VisualEffectUITest, ACoinBurstPlaysAfterFiveFramesAndReplacesThePreviousOne)
{
    VisualEffectUI::CoinsFX.Fire();
    EXPECT_TRUE(VisualEffectUI::AnimationActive) << "set before the fire returns";
    // Four frames are one short of the wait, so no burst may exist yet; the single step after it
    // is the fifth.
    Step(4);
    EXPECT_EQ(Fx->CurrentCoinsBurst(), nullptr);
    Step();
    eng::ParticleSystem* first = Fx->CurrentCoinsBurst();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Owner().Parent(), CoinsPosition);

    // A second request while the first still plays: the first goes after the second's wait.
    VisualEffectUI::CoinsFX.Fire();
    // Unlike the raw pointer, a `Ref` turns false when its object is destroyed, so it can be asked
    // after the burst is gone.
    eng::Ref<eng::ParticleSystem> firstRef(first);
    Step(5);
    EXPECT_FALSE(firstRef);
    ASSERT_NE(Fx->CurrentCoinsBurst(), nullptr);

    Step(30);
    EXPECT_FALSE(VisualEffectUI::AnimationActive);
    EXPECT_NE(Fx->CurrentCoinsBurst(), nullptr) << "a finished burst stays until the next one";
    // The message is only built when the check fails, so `front()` is not called on an empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(VisualEffectUITest, TheShippedCoinRewardFliesToTheBalanceAndEndsAsTheLastCoinLands)
{
    // The constructor pointed the content root at the test's own content; it has to change before
    // the shipped templates are loaded.
    eng::Content::SetRoot(SIGHTRUN_CONTENT_DIR);
    ContentField<std::shared_ptr<eng::Template>>(*Fx, "_coinsFX") =
        eng::AssetDatabase::LoadTemplate("templates/effects/CoinsBurst");
    eng::SceneObject* screen =
        World().Instantiate(eng::AssetDatabase::LoadTemplate("templates/screens/LevelCompleteScreen"));
    ASSERT_NE(screen, nullptr);
    const eng::IVec2 size{1080, 1920};
    const eng::SceneObject* icon = screen->Find("Balance/Icon");
    ASSERT_NE(icon, nullptr);
    // The counter and the coins are measured for the same 1080 by 1920 screen, so their distances
    // share one unit.
    const eng::Vec2 counter = icon->GetComponent<eng::RectTransform>()->ScreenRect(size).Center();

    VisualEffectUI::CoinsFX.Fire();
    Step(5);
    CoinFlight* flight = Fx->CurrentCoinFlight();
    ASSERT_NE(flight, nullptr);
    std::vector<eng::RectTransform*> coins;
    flight->Owner().GetComponentsInChildren(coins);
    // The flight's own rect covers the screen; the coins are its children.
    std::erase(coins, flight->Owner().GetComponent<eng::RectTransform>());
    ASSERT_FALSE(coins.empty());

    // Where each coin was last seen before it switched off, and how far it was from the counter
    // when the burst had spread.
    std::map<const eng::RectTransform*, eng::Vec2> lastSeen;
    std::map<const eng::RectTransform*, float> spreadDistance;
    // An upper bound for the loop, should the flag never clear. The cast drops the fraction and
    // two frames are added: 75.5 frames of flight give 77.
    const int frames = static_cast<int>(flight->Duration() / FrameSeconds) + 2;
    for (int frame = 0; frame < frames && VisualEffectUI::AnimationActive; ++frame) {
        for (const eng::RectTransform* coin : coins) {
            if (coin->Owner().ActiveSelf()) {
                // Overwritten in each frame the coin is on, so it ends as the last position before
                // the switch-off, while `try_emplace` keeps only the distance from the first
                // sighting.
                lastSeen[coin] = coin->ScreenRect(size).Center();
                spreadDistance.try_emplace(coin, glm::distance(lastSeen[coin], counter));
            }
        }
        EXPECT_TRUE(VisualEffectUI::AnimationActive) << "playing until the last coin lands";
        Step();
    }
    EXPECT_FALSE(VisualEffectUI::AnimationActive);
    // A coin that was never on has no entry. This stops the test before the lookups below, whose
    // `[]` would insert a new entry for it.
    ASSERT_EQ(lastSeen.size(), coins.size()) << "every coin shows";
    for (const eng::RectTransform* coin : coins) {
        EXPECT_FALSE(coin->Owner().ActiveSelf()) << coin->Owner().Name() << " lands and goes";
        EXPECT_GT(spreadDistance[coin], 400.0f) << coin->Owner().Name() << " bursts away from the counter";
        // The last sighting comes before the landing, so the coin may still be a little short of
        // the icon's centre; 60 leaves room for that last stretch.
        EXPECT_LT(glm::distance(lastSeen[coin], counter), 60.0f) << coin->Owner().Name() << " lands on the counter";
    }
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(VisualEffectUITest, ABurstCutShortClearsTheFlag)
{
    VisualEffectUI::CoinsFX.Fire();
    // Two frames in, the burst is still in its five-frame wait, so this cuts the sequence before
    // anything has been made.
    Step(2);
    Effects->SetActive(false);
    EXPECT_FALSE(VisualEffectUI::AnimationActive);

    // Switched off, nothing listens: the flag stays clear.
    VisualEffectUI::CoinsFX.Fire();
    EXPECT_FALSE(VisualEffectUI::AnimationActive);

    Effects->SetActive(true);
    eng::SceneObject& item = GameScene->CreateObject("ShopItem");
    VisualEffectUI::UnlockCharacterFX.Fire(&item.GetTransform());
    EXPECT_TRUE(VisualEffectUI::AnimationActive);
    Step();
    // The burst's target goes away while the sequence runs; the flag has to clear all the same, or
    // its callers would wait on.
    World().Destroy(item);
    Step(2);
    EXPECT_FALSE(VisualEffectUI::AnimationActive);
}

TEST_F(VisualEffectUITest, AnUnlockBurstIsRemovedOnceItHasPlayed)
{
    eng::SceneObject& item = GameScene->CreateObject("ShopItem");
    VisualEffectUI::UnlockCharacterFX.Fire(&item.GetTransform());
    // No frame has passed: an unlock burst is attached to the item during the fire, without the
    // coin burst's wait.
    ASSERT_EQ(item.ChildCount(), 1u);
    Step(30);
    EXPECT_FALSE(VisualEffectUI::AnimationActive);
    EXPECT_EQ(item.ChildCount(), 0u);
}

} // namespace
} // namespace sightrun::test
