/*
 * Scripts touches, focus and pause on the headless platform and checks what a frame makes of them.
 * Calls on Platform are held until the next Step, which takes them in before components update;
 * afterwards the tests read touches through the static Input or the hooks logged in Journal. The
 * touch cases are tables of frames played by a single test, with one Step for each frame, so a row
 * depends on the rows before it.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Input.h"

#include <gmock/gmock.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

// The two combined values make two platform calls before a single frame, to test what happens when
// events share it.
enum class Script { None, Press, Move, Release, Cancel, PressAndRelease, MoveAndRelease };

/// What is scripted before a frame, and the touch that frame must report.
struct TouchFrame {
    Script script;
    // Where the finger must be reported. Scripts with a press or move also pass it on; for the
    // rest it is only the expected value, repeating the last position.
    Vec2 at;
    std::optional<TouchPhase> phase; ///< empty: no touch reported
    Vec2 delta{0.0f};
};

struct TouchCase {
    const char* name;
    std::vector<TouchFrame> frames;
    // googletest finds this friend by argument-dependent lookup and prints the name instead of the
    // raw bytes.
    friend void PrintTo(const TouchCase& c, std::ostream* os) { *os << c.name; }
};

class TouchPhaseTest : public WorldFixture, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchPhaseTest, FingerReportsItsPhasesFrameByFrame)
{
    int frame = 0;
    for (const TouchFrame& f : GetParam().frames) {
        SCOPED_TRACE("frame " + std::to_string(++frame));
        switch (f.script) {
        case Script::None: break;
        case Script::Press: Platform.PressTouch(f.at); break;
        case Script::Move: Platform.MoveTouch(f.at); break;
        case Script::Release: Platform.ReleaseTouch(); break;
        case Script::Cancel: Platform.CancelTouch(); break;
        case Script::PressAndRelease:
            Platform.PressTouch(f.at);
            Platform.ReleaseTouch();
            break;
        case Script::MoveAndRelease:
            Platform.MoveTouch(f.at);
            Platform.ReleaseTouch();
            break;
        }
        Step();
        if (!f.phase) {
            EXPECT_EQ(Input::TouchCount(), 0u);
            continue;
        }
        ASSERT_EQ(Input::TouchCount(), 1u);
        const Touch& touch = Input::GetTouch(0);
        EXPECT_EQ(touch.Phase, *f.phase);
        EXPECT_EQ(touch.Position, f.at);
        EXPECT_EQ(touch.DeltaPosition, f.delta);
    }
}

constexpr Vec2 A{10.0f, 20.0f};
// B - A is (5, 2), whole numbers that float holds exactly, so positions and deltas can be compared
// without a tolerance.
constexpr Vec2 B{15.0f, 22.0f};

// A press and release in one frame are spread over two, Began then Ended, so the tap is seen. A
// move and release in one frame share it: the touch ends at B and carries the delta (5, 2). Ended
// and Canceled still count as a touch, and the count drops to zero on the frame after.
INSTANTIATE_TEST_SUITE_P(Scripts, TouchPhaseTest,
                         ::testing::Values(TouchCase{"HoldMoveRelease",
                                                     {{Script::Press, A, TouchPhase::Began},
                                                      {Script::None, A, TouchPhase::Stationary},
                                                      {Script::Move, B, TouchPhase::Moved, B - A},
                                                      {Script::None, B, TouchPhase::Stationary},
                                                      {Script::Release, B, TouchPhase::Ended},
                                                      {Script::None, B, std::nullopt}}},
                                           TouchCase{"Canceled",
                                                     {{Script::Press, A, TouchPhase::Began},
                                                      {Script::Cancel, A, TouchPhase::Canceled},
                                                      {Script::None, A, std::nullopt}}},
                                           TouchCase{"TapWithinOneFrame",
                                                     {{Script::PressAndRelease, A, TouchPhase::Began},
                                                      {Script::None, A, TouchPhase::Ended},
                                                      {Script::None, A, std::nullopt}}},
                                           TouchCase{"MoveAndReleaseTogether",
                                                     {{Script::Press, A, TouchPhase::Began},
                                                      {Script::MoveAndRelease, B, TouchPhase::Ended, B - A},
                                                      {Script::None, B, std::nullopt}}}),
                         [](const auto& info) { return std::string(info.param.name); });

using HeadlessPlatformTest = WorldFixture;

TEST_F(HeadlessPlatformTest, FocusAndPauseReachLiveComponentsFirstThingNextFrame)
{
    CreateObject("Awake").AddComponent<HookRecorder>(Journal, "Awake");
    auto& disabled = CreateObject("Disabled").AddComponent<HookRecorder>(Journal, "Disabled");
    disabled.SetEnabled(false);
    SceneObject& off = CreateObject("Off");
    off.SetActive(false);
    off.AddComponent<HookRecorder>(Journal, "Off");
    Journal.clear();

    Platform.SetFocus(false);
    Platform.SetPause(true);
    EXPECT_TRUE(Journal.empty()) << "scripted events wait for the next frame";
    Step();
    Platform.SetPause(false);
    Step();
    // Focus and pause come before the first Start, and Update still runs in the paused frame. The
    // disabled component and the one on the inactive object log nothing.
    EXPECT_THAT(Journal, ElementsAre("Awake.Focus(false)", "Awake.Pause(true)", "Awake.Start", "Awake.Update",
                                     "Awake.Pause(false)", "Awake.Update"));
}

TEST_F(HeadlessPlatformTest, InputShowsTheFirstFingerUnlessMultiTouchIsOn)
{
    std::vector<std::size_t> countsSeenInUpdate;
    auto& reader = CreateObject("Reader").AddComponent<HookRecorder>(Journal, "Reader");
    reader.On("Update", [&] { countsSeenInUpdate.push_back(Input::TouchCount()); });
    // 3 and 7 are finger ids and not indices: GetTouch(1) must still answer with id 7.
    Platform.PressTouch(A, 3);
    Platform.PressTouch(B, 7);
    Platform.SetOrientation(DeviceOrientation::LandscapeLeft);
    Step();
    ASSERT_EQ(Input::TouchCount(), 1u);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 3);
    EXPECT_EQ(Input::Orientation(), DeviceOrientation::LandscapeLeft);

    Input::SetMultiTouchEnabled(true);
    Step();
    ASSERT_EQ(Input::TouchCount(), 2u);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 7);
    // Finger 7 had its Began frame while hidden, so it shows up as Stationary.
    EXPECT_EQ(Input::GetTouch(1).Phase, TouchPhase::Stationary);
    EXPECT_THAT(countsSeenInUpdate, ElementsAre(1u, 2u)) << "the snapshot is taken before the frame's work";
}

} // namespace
} // namespace eng::test
