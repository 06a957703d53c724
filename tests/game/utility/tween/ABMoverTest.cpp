/*
 * Drives an object, and then an interface rectangle, between two ends frame by frame, checking
 * where it stops, on which frame, and which end signals fire. A move runs from the current
 * position towards the chosen end until the squared distance is within the tolerance, then fires
 * that end's signal once. Stopping or disabling ends it silently, while a snap places the object
 * and fires at once. Signals collects the firings in order for comparison.
 */
#include "utility/tween/ABMover.h"
#include "utility/tween/ABAnchoredMover.h"

#include "core/UpdateManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "tests/game/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace sightrun::test {
namespace {

class ABMoverTest : public GameFixture {
protected:
    ABMoverTest()
    {
        FrameSeconds = 1.0f / 32.0f; // with speed 2, steps of 1/16: exact in binary
        eng::SceneObject& a = GameScene->CreateObject("A");
        eng::SceneObject& b = GameScene->CreateObject("B");
        a.GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
        b.GetTransform().SetPosition({0.0f, 0.0f, 1.0f});
        eng::SceneObject& door = GameScene->CreateObject("Door");
        Mover = &door.AddComponent<ABMover>();
        Mover->PointA = a.GetTransform();
        Mover->PointB = b.GetTransform();
        Mover->ObjToMove = door.GetTransform();
        Keep(Mover->OnAReached.Subscribe([this] { Signals.push_back("A"); }));
        Keep(Mover->OnBReached.Subscribe([this] { Signals.push_back("B"); }));
    }

    float Z() const { return Mover->ObjToMove->Position().z; }

    ABMover* Mover = nullptr;
    std::vector<std::string> Signals;
};

// The tolerance is inclusive: after 8 steps the squared distance is exactly 0.25, which already
// counts as arrived. With 0.3 the 7th step is still too far, 0.5625 squared being about 0.316, so
// the 8th ends that move too. The object is left where it arrived, at 0.5, and not pulled onto the
// end.
TEST_F(ABMoverTest, ArrivesOnTheFirstStepWithinTheToleranceAndStaysThere)
{
    struct Case {
        float sqrTolerance;
        int frames;
        float stopsAt;
    };
    // 16 steps of 1/16 reach the end exactly; a tolerance of 0.25 (0.5 away) ends the move after 8.
    for (const Case c : {Case{0.0f, 16, 1.0f}, Case{0.25f, 8, 0.5f}, Case{0.3f, 8, 0.5f}}) {
        SCOPED_TRACE(c.sqrTolerance);
        Signals.clear();
        Mover->SnapToA();
        // SnapToA has just fired "A", which must not be mixed up with the signal of the move under
        // test.
        Signals.clear();
        Mover->SqrTolerance = c.sqrTolerance;
        Mover->MoveToB();
        EXPECT_TRUE(Mover->IsRunning());
        // Stopping one frame early and then taking a single step pins arrival to the exact frame.
        Step(c.frames - 1);
        EXPECT_TRUE(Signals.empty());
        Step();
        EXPECT_EQ(Signals, std::vector<std::string>{"B"});
        EXPECT_FALSE(Mover->IsRunning());
        EXPECT_FLOAT_EQ(Z(), c.stopsAt);
        Step(4);
        EXPECT_FLOAT_EQ(Z(), c.stopsAt);
        EXPECT_EQ(Signals.size(), 1u);
    }
}

TEST_F(ABMoverTest, StopHaltsWithoutASignalAndANewMoveGoesOnFromThere)
{
    Mover->SnapToA();
    EXPECT_EQ(Signals, std::vector<std::string>{"A"});
    Signals.clear();
    Mover->MoveToB();
    Step(4);
    Mover->Stop();
    EXPECT_FALSE(Mover->IsRunning());
    Step(4);
    EXPECT_FLOAT_EQ(Z(), 0.25f);
    EXPECT_TRUE(Signals.empty());

    // The destination is read when the move starts: a marker moved later is not followed.
    Mover->MoveToA();
    // Four steps from 0.25 lead to z 0 whichever target is followed, so the position alone proves
    // little. The "A" signal does: a mover heading for -5 would not have arrived yet.
    Mover->PointA->SetPosition({0.0f, 0.0f, -5.0f});
    Step(4);
    EXPECT_FLOAT_EQ(Z(), 0.0f);
    EXPECT_EQ(Signals, std::vector<std::string>{"A"});
}

TEST_F(ABMoverTest, ASnapFiresItsEndAndAMoveUnderWayContinues)
{
    Mover->MoveToB();
    Step(2);
    Mover->SnapToA();
    EXPECT_FLOAT_EQ(Z(), 0.0f);
    // The snap undid the two steps already made, so the full 16 are needed again. The move keeps
    // its destination and simply goes on from the new place.
    Step(16);
    EXPECT_FLOAT_EQ(Z(), 1.0f);
    EXPECT_EQ(Signals, (std::vector<std::string>{"A", "B"}));
}

TEST_F(ABMoverTest, DisablingEndsTheMoveAndAMissingObjectIsNamed)
{
    Mover->MoveToB();
    Step(2);
    Mover->SetEnabled(false);
    EXPECT_FALSE(Mover->IsRunning());
    Mover->SetEnabled(true);
    // Twenty frames would be enough to finish the move, so staying at 0.125, two steps of 1/16,
    // shows that enabling does not resume it.
    Step(20);
    EXPECT_FLOAT_EQ(Z(), 0.125f);
    EXPECT_TRUE(Signals.empty());

    Mover->ObjToMove = nullptr;
    Mover->MoveToA();
    EXPECT_FALSE(Mover->IsRunning());
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors[0].find("_objToMove not assigned"), std::string::npos);
}

/// The hook an interface element offers: a plain anchored position.
class TestRect final : public AnchoredRect {
public:
    eng::Vec2 AnchoredPosition() const override { return Position; }
    void SetAnchoredPosition(const eng::Vec2& position) override { Position = position; }

    eng::Vec2 Position{0.0f};
};

TEST_F(ABMoverTest, TheAnchoredMoverMovesTheRectangleInXAndY)
{
    eng::SceneObject& panel = GameScene->CreateObject("Panel");
    auto& rect = panel.AddComponent<TestRect>();
    auto& mover = panel.AddComponent<ABAnchoredMover>();
    mover.ObjToMove = rect;
    mover.InitialA = {0.0f, 0.0f, 0.0f};
    // The depth of an end is never applied, so it must not keep the move from arriving.
    mover.DestinationB = {0.6f, 0.8f, 40.0f};
    mover.SqrTolerance = 0.0f;
    Keep(mover.OnBReached.Subscribe([this] { Signals.push_back("B"); }));
    Keep(mover.OnAReached.Subscribe([this] { Signals.push_back("A"); }));

    mover.MoveToB();
    Step(8); // 1/16 per frame along a path of length 1
    EXPECT_NEAR(rect.Position.x, 0.3f, 1e-5f);
    EXPECT_NEAR(rect.Position.y, 0.4f, 1e-5f);
    Step(8);
    EXPECT_EQ(Signals, std::vector<std::string>{"B"});
    EXPECT_FALSE(mover.IsRunning());
    EXPECT_NEAR(rect.Position.x, 0.6f, 1e-5f);

    mover.MoveToA();
    Step(2);
    mover.Stop();
    const eng::Vec2 stoppedAt = rect.Position;
    // Two steps back leave 14/16 of the path, and 0.875 * 0.8 = 0.7.
    EXPECT_NEAR(stoppedAt.y, 0.7f, 1e-5f);
    Step(3);
    EXPECT_EQ(rect.Position, stoppedAt);
    mover.SnapToA();
    EXPECT_EQ(rect.Position, eng::Vec2(0.0f));
    // One "A" although the move back was stopped: it comes from the snap, as Stop fires nothing.
    EXPECT_EQ(Signals, (std::vector<std::string>{"B", "A"}));
}

} // namespace
} // namespace sightrun::test
