/*
 * Follows a pooled group of particle systems through its life: handed out, placed and fired, left
 * to fade, taken back and handed out again. The fixture loads the Spark template, gives the auto
 * pooler a frame, then takes one effect from the pool, so each test begins with an effect in use.
 * The template has two systems, the first authored with emission on and the second with it off,
 * and several checks rest on that difference. The pooling state is static, so it is reset before
 * and after each test.
 */
#include "gameplay/effects/ParticleObject.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/game/GameFixture.h"
#include "utility/pool/AutoPooler.h"
#include "utility/pool/GenericPool.h"
#include "utility/pool/PoolingExt.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

class ParticleObjectTest : public GameFixture {
protected:
    ParticleObjectTest()
    {
        PoolingExt::Reset();
        eng::Content::SetRoot(SIGHTRUN_EFFECTS_TEST_CONTENT);
        Spark = eng::AssetDatabase::LoadTemplate("templates/Spark");
        Auto = &GameScene->CreateObject("Poolers").AddComponent<AutoPooler>();
        // Sets the pooler's return interval to one second, which the waiting times of the
        // decommission test are chosen around.
        Auto->MoveBackToPoolEachX = 1.0f;
        Step();
        Effect = PoolingExt::AutoPool<ParticleObject>(Spark);
    }
    ~ParticleObjectTest() override { PoolingExt::Reset(); }

    eng::ParticleSystem& System(std::size_t index) { return *Effect->Systems()[index].Get(); }

    std::shared_ptr<eng::Template> Spark;
    AutoPooler* Auto = nullptr;
    ParticleObject* Effect = nullptr;
};

TEST_F(ParticleObjectTest, EmitPlacesTheGroupAndFiresEverySystem)
{
    ASSERT_NE(Effect, nullptr);
    ASSERT_EQ(Effect->Systems().size(), 2u);
    Effect->Emit(eng::Vec3(1.0f, 2.0f, 3.0f), eng::Vec3(0.0f, 90.0f, 0.0f), 5);
    EXPECT_EQ(Effect->GetTransform().Position(), eng::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(Effect->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(System(0).ParticleCount(), 5u);
    EXPECT_EQ(System(1).ParticleCount(), 5u);

    eng::SceneObject& marker = GameScene->CreateObject("Marker");
    marker.GetTransform().SetPosition({4.0f, 0.0f, 0.0f});
    Effect->Emit(marker.GetTransform(), 1);
    EXPECT_EQ(Effect->GetTransform().Position(), eng::Vec3(4.0f, 0.0f, 0.0f));
    // No frame has run since the first burst, so its 5 particles are still alive and the new one
    // makes 6.
    EXPECT_EQ(System(0).ParticleCount(), 6u);
    Effect->SetPosition({0.0f, 0.0f, 9.0f});
    EXPECT_EQ(Effect->GetTransform().Position(), eng::Vec3(0.0f, 0.0f, 9.0f));
}

TEST_F(ParticleObjectTest, AvailabilityFollowsEmissionAndLiveParticles)
{
    EXPECT_TRUE(Effect->IsAvailable()) << "nothing emitted yet";
    System(0).Play(); // emission on: busy while alive
    EXPECT_FALSE(Effect->IsAvailable());
    System(0).Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(Effect->IsAvailable());
    System(1).Play(); // emission off: playing alone is not busy
    EXPECT_TRUE(Effect->IsAvailable());
    System(1).Emit(3);
    EXPECT_FALSE(Effect->IsAvailable()) << "particles still show";
}

TEST_F(ParticleObjectTest, DelayedDecommissionLetsParticlesFadeThenTheAutoPoolerReclaimsIt)
{
    Effect->Emit(eng::Vec3(0.0f), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), 4);
    System(0).Play();
    Effect->DelayedDecommission();
    // With emission off, a system that is still playing no longer counts as busy. Only the 4 live
    // particles keep the effect unavailable now.
    EXPECT_FALSE(System(0).Emission.Enabled);
    EXPECT_FALSE(Effect->IsAvailable());
    Step(20); // 0.4 s: particles (0.5 s) still alive at the first check
    EXPECT_TRUE(Effect->IsCommissioned());
    // Makes 80 frames, or 1.6 s. The particles are gone after 0.5 s, and the remaining 1.1 s is
    // long enough to contain a one-second check.
    Step(60);
    EXPECT_FALSE(Effect->IsCommissioned());
    EXPECT_FALSE(Effect->Owner().ActiveSelf());
}

TEST_F(ParticleObjectTest, CommissionPutsAuthoredEmissionBackOnlyOnAHandOut)
{
    // Departs from the authored value on purpose, so that a reset would show.
    System(1).Emission.Enabled = true;
    Effect->Commission(); // already live: nothing is reset
    EXPECT_TRUE(System(1).Emission.Enabled);

    Effect->Decommission();
    EXPECT_FALSE(Effect->Owner().ActiveSelf());
    Effect->Decommission(); // not handed out: nothing
    // The second call must not return the element again, which would make the count 2.
    EXPECT_EQ(Auto->FindPool(*Spark)->AvailableElementsCount(), 1);

    ParticleObject* again = PoolingExt::AutoPool<ParticleObject>(Spark);
    // The pool's one free element is reused, so the same object comes back and the System helper
    // still reads the right systems.
    ASSERT_EQ(again, Effect);
    EXPECT_TRUE(again->Owner().ActiveSelf());
    EXPECT_TRUE(System(0).Emission.Enabled);
    // The change made at the start of the test is undone by the new hand-out.
    EXPECT_FALSE(System(1).Emission.Enabled);
}

TEST_F(ParticleObjectTest, AttachAndDetachOnlyWhileHandedOut)
{
    eng::SceneObject& hand = GameScene->CreateObject("Hand");
    hand.GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    // A turn of its own, so that the identity local rotation below proves attaching clears it.
    Effect->GetTransform().SetEulerAngles({0.0f, 45.0f, 0.0f});
    Effect->AttachTo(hand.GetTransform());
    EXPECT_EQ(Effect->GetTransform().Parent(), &hand.GetTransform());
    EXPECT_EQ(Effect->GetTransform().LocalPosition(), eng::Vec3(0.0f));
    EXPECT_EQ(Effect->GetTransform().LocalRotation(), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f));
    Effect->Detach();
    EXPECT_EQ(Effect->GetTransform().Parent(), nullptr);
    // Detaching keeps the world position, here the hand's, rather than the local zero.
    EXPECT_EQ(Effect->GetTransform().Position(), eng::Vec3(3.0f, 0.0f, 0.0f));

    Effect->Decommission();
    Effect->AttachTo(hand.GetTransform());
    EXPECT_NE(Effect->GetTransform().Parent(), &hand.GetTransform());
}

TEST_F(ParticleObjectTest, InfinityParticlesStayUntilCleared)
{
    System(0).Play();
    Effect->SetAsInfinityParticles();
    EXPECT_FALSE(System(0).IsEmitting());
    EXPECT_FALSE(System(0).Main.Looping);
    EXPECT_EQ(System(0).Main.SimulationSpace, eng::ParticleSimulationSpace::World);
    Effect->Emit(eng::Vec3(0.0f), eng::Quat(1.0f, 0.0f, 0.0f, 0.0f), 3);
    // Runs 4 s, eight times the particles' usual 0.5 s. The surviving particles also keep the
    // effect from being reclaimed, although the pooler has had several checks.
    Step(200);
    EXPECT_EQ(System(0).ParticleCount(), 3u);
    EXPECT_TRUE(Effect->IsCommissioned());
}

TEST_F(ParticleObjectTest, DestroyingTheEffectRemovesItFromItsPool)
{
    World().Destroy(Effect->Owner());
    // The frame lets the destruction be carried out before the pool is asked about it.
    Step();
    EXPECT_FALSE(Auto->FindPool(*Spark)->HasInUseElements());
}

} // namespace
} // namespace sightrun::test
