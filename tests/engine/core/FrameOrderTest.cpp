/*
 * Pins the order in which one frame runs its parts by letting every participant append a line to
 * one shared journal and comparing that journal with a fixed list. Phase subscribers, two routines
 * and three recording components write to it. A first step lets two of the components start and
 * both routines reach a wait. The journal is then emptied, so that only the second step is
 * compared.
 */
#include "tests/support/WorldFixture.h"

#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

using ::testing::ElementsAre;

Routine JournalEachWait(std::vector<std::string>* journal, bool fixedStep)
{
    while (true) {
        if (fixedStep) {
            co_await NextFixedStep{};
            journal->push_back("Routine.FixedStep");
        } else {
            co_await NextFrame{};
            journal->push_back("Routine.Frame");
        }
    }
}

using FrameOrderTest = WorldFixture;

TEST_F(FrameOrderTest, OneFrameRunsItsPartsInOrder)
{
    FrameSeconds = 0.02f; // exactly one fixed step per frame
    std::vector<Subscription> phases;
    auto journalPhase = [&](FramePhase phase, std::string name) {
        // `name` is captured by copy because the callback runs during later steps, when this
        // lambda's parameter is gone.
        phases.push_back(World().Phase(phase).Subscribe([this, name] { Journal.push_back("Phase." + name); }));
    };
    journalPhase(FramePhase::Fixed, "Fixed");
    journalPhase(FramePhase::Physics, "Physics");
    journalPhase(FramePhase::Pointer, "Pointer");
    journalPhase(FramePhase::Update, "Update");
    journalPhase(FramePhase::Tweens, "Tweens");
    journalPhase(FramePhase::Late, "Late");
    journalPhase(FramePhase::EndOfFrame, "EndOfFrame");
    journalPhase(FramePhase::Render, "Render");

    auto& early = CreateObject("Early").AddComponent<HookRecorder>(Journal, "Early");
    early.RecordFixedUpdate = true;
    // Started from Start, both routines reach their first wait in the first step without
    // journaling, so each resumes once in the second.
    early.On("Start", [&] {
        StartRoutine(early, JournalEachWait(&Journal, false));
        StartRoutine(early, JournalEachWait(&Journal, true));
    });
    SceneObject& doomed = CreateObject("Doomed");
    doomed.AddComponent<HookRecorder>(Journal, "Doomed");
    Step();

    // The frame under test: a focus change, a component that has yet to start, an object destroyed
    // during Update.
    CreateObject("Fresh").AddComponent<HookRecorder>(Journal, "Fresh");
    const Ref<SceneObject> doomedRef = doomed;
    early.On("Update", [&] {
        if (doomedRef) {
            World().Destroy(*doomedRef);
        }
    });
    bool freedBeforeEndOfFrame = false;
    phases.push_back(World().Phase(FramePhase::EndOfFrame).Subscribe([&] { freedBeforeEndOfFrame = !doomedRef; }));
    Platform.SetFocus(false);
    // Clearing after SetFocus loses no focus lines, since they are delivered by the next Step.
    Journal.clear();
    Step();

    // Destroying Doomed from Early's Update disables it at once, so its own Update never appears,
    // while its OnDestroy waits until after the Late phase.
    EXPECT_THAT(Journal,
                ElementsAre("Early.Focus(false)", "Doomed.Focus(false)", "Fresh.Focus(false)", "Early.FixedUpdate",
                            "Phase.Fixed", "Routine.FixedStep", "Phase.Physics", "Phase.Pointer", "Fresh.Start",
                            "Early.Update", "Doomed.OnDisable", "Fresh.Update", "Phase.Update", "Routine.Frame",
                            "Phase.Tweens", "Phase.Late", "Doomed.OnDestroy", "Phase.EndOfFrame", "Phase.Render"));
    EXPECT_TRUE(freedBeforeEndOfFrame);
}

} // namespace
} // namespace eng::test
