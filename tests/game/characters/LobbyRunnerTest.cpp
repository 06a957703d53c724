// The runner of the shipped main scene as the lobby shows it: framed by the settled camera from
// the first frame on, and with speed particles only while it moves, never around a runner
// standing still.

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/data/SceneLoader.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/game/game/RunFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sightrun::test {
namespace {

using LobbyRunnerTest = RunFixture;

TEST_F(LobbyRunnerTest, TheFirstFrameShowsTheCameraWhereItSettles)
{
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Game"));
    const eng::SceneObject* camera = GameScene->Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    Step();
    const eng::Vec3 first = camera->GetTransform().Position();
    const eng::Quat firstTurn = camera->GetTransform().Rotation();
    Step(30);
    EXPECT_LT(glm::distance(first, camera->GetTransform().Position()), 1e-3f);
    EXPECT_GT(std::abs(glm::dot(firstTurn, camera->GetTransform().Rotation())), 0.99999f);
    ASSERT_TRUE(Errors.empty()) << Errors.front();
}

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
