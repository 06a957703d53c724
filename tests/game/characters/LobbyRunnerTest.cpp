// The runner of the shipped main scene as the lobby shows it: its speed particles play only while
// it moves, never around a runner standing still.

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/game/game/RunFixture.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

using LobbyRunnerTest = RunFixture;

TEST_F(LobbyRunnerTest, SpeedParticlesShowOnlyWhileTheRunnerMoves)
{
    StartGame();
    eng::SceneObject* object = GameScene->Find("Player/SpeedParticles");
    ASSERT_NE(object, nullptr);
    const eng::Ref<eng::ParticleSystem> particles(object->GetComponent<eng::ParticleSystem>());
    ASSERT_TRUE(particles);

    Step(60);
    EXPECT_EQ(particles->ParticleCount(), 0u) << "standing in the lobby";
    TouchToPlay();
    Step(30);
    EXPECT_GT(particles->ParticleCount(), 0u) << "running";
    Release();
    Step(60);
    EXPECT_EQ(particles->ParticleCount(), 0u) << "stopped again";
}

} // namespace
} // namespace sightrun::test
