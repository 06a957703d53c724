// The interface's bursts: the coin burst waits five frames and replaces the last one, and the
// flag callers wait on is cleared whenever a burst sequence ends, also when it is cut short.

#include "ui/results/VisualEffectUI.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"
#include "ui/results/ResultsStatics.h"

namespace sightrun::test {
namespace {

class VisualEffectUITest : public GameFixture {
protected:
    VisualEffectUITest()
    {
        ResultsStatics::Reset();
        eng::Content::SetRoot(SIGHTRUN_RESULTS_TEST_CONTENT);
        Effects = &GameScene->CreateObject("Effects");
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
    Step(4);
    EXPECT_EQ(Fx->CurrentCoinsBurst(), nullptr);
    Step();
    eng::ParticleSystem* first = Fx->CurrentCoinsBurst();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_EQ(first->Owner().Parent(), CoinsPosition);

    // A second request while the first still plays: the first goes after the second's wait.
    VisualEffectUI::CoinsFX.Fire();
    eng::Ref<eng::ParticleSystem> firstRef(first);
    Step(5);
    EXPECT_FALSE(firstRef);
    ASSERT_NE(Fx->CurrentCoinsBurst(), nullptr);

    Step(30);
    EXPECT_FALSE(VisualEffectUI::AnimationActive);
    EXPECT_NE(Fx->CurrentCoinsBurst(), nullptr) << "a finished burst stays until the next one";
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(VisualEffectUITest, ABurstCutShortClearsTheFlag)
{
    VisualEffectUI::CoinsFX.Fire();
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
    World().Destroy(item);
    Step(2);
    EXPECT_FALSE(VisualEffectUI::AnimationActive);
}

TEST_F(VisualEffectUITest, AnUnlockBurstIsRemovedOnceItHasPlayed)
{
    eng::SceneObject& item = GameScene->CreateObject("ShopItem");
    VisualEffectUI::UnlockCharacterFX.Fire(&item.GetTransform());
    ASSERT_EQ(item.ChildCount(), 1u);
    Step(30);
    EXPECT_FALSE(VisualEffectUI::AnimationActive);
    EXPECT_EQ(item.ChildCount(), 0u);
}

} // namespace
} // namespace sightrun::test
