/*
 * Loads a scene from test content and checks that the fields of the four obstacle kinds, the
 * debris effect and the back reference arrive under their names. The content root is set first,
 * the scene is built into GameScene, and objects are then looked up by path, such as
 * "Spinner/Blade". References are compared by address with the objects found that way, and plain
 * values with those written in the content.
 */
#include "gameplay/obstacles/DestroyEffect.h"
#include "gameplay/obstacles/ObstacleRef.h"
#include "gameplay/obstacles/ObstacleType1.h"
#include "gameplay/obstacles/ObstacleType2.h"
#include "gameplay/obstacles/ObstacleType3.h"
#include "gameplay/obstacles/ObstacleType4.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/SceneLoader.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

class ObstacleContentTest : public GameFixture {};

TEST_F(ObstacleContentTest, EveryKindLoadsItsEditorFieldsByName)
{
    eng::Content::SetRoot(SIGHTRUN_OBSTACLES_TEST_CONTENT);
    // Fatal on failure, because the lookups below are dereferenced without a null check.
    ASSERT_TRUE(eng::SceneLoader::Build(*GameScene, "Obstacles"));
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();

    eng::SceneObject& spinner = *GameScene->Find("Spinner");
    auto& spin = *spinner.GetComponent<ObstacleType1>();
    EXPECT_EQ(spin.ObstacleTransform.Get(), &GameScene->Find("Spinner/Blade")->GetTransform());
    EXPECT_EQ(spin.RotationDuration, 4.0f);
    EXPECT_EQ(spin.RotateAngle, eng::Vec3(0.0f, 360.0f, 0.0f));
    ASSERT_EQ(spin.PartsToHide.size(), 1u);
    EXPECT_EQ(GameScene->Find("Spinner/Blade")->GetComponent<ObstacleRef>()->Obstacle(), &spin);
    // Fatal, since the next line takes the first element.
    ASSERT_EQ(spin.DestroyEffectObstacles.size(), 1u);
    DestroyEffect& debris = *spin.DestroyEffectObstacles[0];
    EXPECT_EQ(debris.Root.Get(), GameScene->Find("Spinner/Debris/Root"));
    // Three different values, so two fields with swapped names would fail the comparison.
    EXPECT_EQ(eng::Vec3(debris.PowerX, debris.PowerY, debris.PowerZ), eng::Vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(debris.Rigidbodies.size(), 1u);

    auto& jaws = *GameScene->Find("Jaws")->GetComponent<ObstacleType2>();
    EXPECT_EQ(jaws.Pt1.Get(), &GameScene->Find("Jaws/Pt1")->GetTransform());
    EXPECT_EQ(jaws.Pt2.Get(), &GameScene->Find("Jaws/Pt2")->GetTransform());
    // The content gives these fields the values 1 to 5 in this order, so field i must hold i + 1:
    // TimeToRetract is 1 and Delay is 5.
    const float timings[] = {jaws.TimeToRetract, jaws.TimeToWait, jaws.TimeToSqueeze, jaws.RetractedDistance,
                             jaws.Delay};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(timings[i], static_cast<float>(i + 1));
    }

    auto& turn = *GameScene->Find("Turner")->GetComponent<ObstacleType3>();
    EXPECT_EQ(turn.ObstacleTransform.Get(), &GameScene->Find("Turner/Part")->GetTransform());
    EXPECT_EQ(turn.RotationDuration, 2.0f);
    EXPECT_EQ(turn.WaitTime, 3.0f);
    EXPECT_EQ(turn.RotateAngle, eng::Vec3(0.0f, 0.0f, 180.0f));

    auto& wave = *GameScene->Find("Wave")->GetComponent<ObstacleType4>();
    EXPECT_EQ(wave.Substrate.Get(), GameScene->Find("Wave/Substrate"));
    ASSERT_EQ(wave.Blocks.size(), 2u);
    // The second entry must be B1, which shows that the list keeps the order of the content.
    EXPECT_EQ(wave.Blocks[1].Get(), &GameScene->Find("Wave/B1")->GetTransform());
    EXPECT_EQ(eng::Vec4(wave.MinHeight, wave.MaxHeight, wave.WaveMult, wave.PhaseShiftSpeed),
              eng::Vec4(-1.0f, 2.0f, 0.5f, 3.0f));
}

} // namespace
} // namespace sightrun::test
