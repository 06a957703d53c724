// Trails record their object's path in the late phase and let it age out.

#include "tests/engine/fx/FxFixture.h"

#include "engine/fx/TrailRenderer.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

class TrailRendererTest : public FxFixture {
protected:
    void SetUp() override
    {
        FxFixture::SetUp();
        Trail = &AddConfigured<TrailRenderer>("Runner", [](TrailRenderer& t) {
            t.Lifetime = 0.5f;
            t.MinVertexDistance = 0.1f;
        });
    }

    /// Moves the runner by `step` along X before each of `frames` frames.
    void Run(int frames, float step)
    {
        for (int i = 0; i < frames; ++i) {
            Transform& t = Trail->GetTransform();
            t.SetPosition(t.Position() + Vec3(step, 0.0f, 0.0f));
            Step();
        }
    }

    TrailRenderer* Trail = nullptr;
};

TEST_F(TrailRendererTest, PointsFollowTheObjectAndAgeOut)
{
    Run(10, 1.0f);
    ASSERT_EQ(Trail->PointCount(), 10u);
    EXPECT_EQ(Trail->Points().front().Position, Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(Trail->Points().back().Position, Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(Trail->Points().front().Age, 9.0f / 64.0f);
    EXPECT_FLOAT_EQ(Trail->Points().back().Age, 0.0f);

    // Standing still adds nothing; each point goes once it is half a second old.
    Step(23);
    EXPECT_EQ(Trail->PointCount(), 9u);
    Step(9);
    EXPECT_EQ(Trail->PointCount(), 0u);
    Step(10);
    EXPECT_EQ(Trail->PointCount(), 0u) << "a resting object starts no new trail";
    Run(1, 1.0f);
    EXPECT_EQ(Trail->PointCount(), 1u);
}

TEST_F(TrailRendererTest, SmallMovesWaitForTheMinimumVertexDistance)
{
    Run(1, 0.0f); // the first frame records where the trail starts
    Run(8, 0.04f);
    // Recorded at 0.12 (0.04 is not enough, 0.08 neither), then at 0.24, ...: every third frame.
    EXPECT_EQ(Trail->PointCount(), 1u + 2u);
}

TEST_F(TrailRendererTest, ClearEmptiesAndTheTrailRestartsWhereTheObjectIs)
{
    Run(5, 1.0f);
    Trail->Clear();
    EXPECT_EQ(Trail->PointCount(), 0u);
    Step();
    ASSERT_EQ(Trail->PointCount(), 1u);
    EXPECT_EQ(Trail->Points()[0].Position, Vec3(5.0f, 0.0f, 0.0f));
}

TEST_F(TrailRendererTest, NotEmittingRecordsNothingWhileOldPointsStillAgeOut)
{
    Run(4, 1.0f);
    Trail->Emitting = false;
    Run(10, 1.0f);
    EXPECT_EQ(Trail->PointCount(), 4u);
    Run(30, 1.0f);
    EXPECT_EQ(Trail->PointCount(), 0u);

    Trail->Emitting = true;
    Run(1, 1.0f);
    EXPECT_EQ(Trail->PointCount(), 1u);
}

TEST_F(TrailRendererTest, SwitchingTheTrailOffForgetsItsPoints)
{
    Run(4, 1.0f);
    Trail->SetEnabled(false);
    EXPECT_EQ(Trail->PointCount(), 0u);
    Run(4, 1.0f);
    EXPECT_EQ(Trail->PointCount(), 0u);
    Trail->SetEnabled(true);
    Run(2, 1.0f);
    EXPECT_EQ(Trail->PointCount(), 2u);
}

TEST_F(TrailRendererTest, WidthAndColourRunFromHeadToTail)
{
    Trail->StartWidth = 2.0f;
    Trail->EndWidth = 0.0f;
    Trail->StartColor = Color(1.0f);
    Trail->EndColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(Trail->WidthAt(0.0f), 2.0f);
    EXPECT_FLOAT_EQ(Trail->WidthAt(0.25f), 1.5f);
    EXPECT_FLOAT_EQ(Trail->WidthAt(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(Trail->ColorAt(0.5f).a, 0.5f);
}

} // namespace
} // namespace eng::test
