/*
 * Loads a level template from the test content folder, instantiates it in the world and checks
 * that the road and its follower come out wired together. It then steps frames to show that the
 * loaded follower really moves.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/path/ControlPoint.h"
#include "engine/path/PathFollower.h"
#include "engine/path/Spline.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class PathContentTest : public WorldFixture {
protected:
    void ResetStatics() override
    {
        // The base reset runs first; the root is set last so that it outlasts Content::Reset.
        WorldFixture::ResetStatics();
        Content::Reset();
        Content::SetRoot(SIGHTRUN_PATH_TEST_CONTENT);
    }
};

TEST_F(PathContentTest, RoadAndFollowerAreBuiltFromContent)
{
    SceneObject* level = World().Instantiate(AssetDatabase::LoadTemplate("templates/Level"));
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(HasLogLine(LogLevel::Error, "")) << (LogLines.empty() ? "" : LogLines.front().Text);

    const Spline* road = level->Find("Road")->GetComponent<Spline>();
    ASSERT_NE(road, nullptr);
    ASSERT_EQ(road->ControlPoints().size(), 4u);
    EXPECT_EQ(road->FirstControlPoint(1), level->Find("Road/P1")->GetComponent<ControlPoint>());
    EXPECT_NEAR(road->FirstControlPoint(2)->Distance(), 20.0f, 1e-3f);

    PathFollower* follower = level->Find("Runner")->GetComponent<PathFollower>();
    ASSERT_NE(follower, nullptr);
    EXPECT_EQ(follower->Road(), road);
    EXPECT_FLOAT_EQ(follower->Speed(), 60.0f);
    Step(10);
    // Speed 60 for ten frames of 1/60 second covers 10 units, the first frame included.
    EXPECT_NEAR(follower->AbsolutePosition(), 10.0f, 1e-3f);
}

} // namespace
} // namespace eng::test
