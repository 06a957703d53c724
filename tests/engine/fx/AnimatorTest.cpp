// Animators: parameter-driven transitions, triggers used once, clips ending exactly on their last
// keys, events at their times, cross-fades, freezing while disabled, and handlers that change the
// animator in the middle of its update.

#include "tests/engine/fx/FxFixture.h"

#include "engine/fx/AnimationEventReceiver.h"
#include "engine/fx/Animator.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng::test {
namespace {

// Runs an animator on a small suitcase and checks states, triggers, events and fades frame by
// frame. Curve, State and Transition assemble the controller as plain data. The fixture builds the
// objects and the event handlers but attaches the controller only in Start, so a test can change
// it first. After that a test sets parameters by hashed id or by name, calls Step, and reads the
// state, the lid's transform and the call counters. Unless a test sets FrameSeconds itself, a
// frame is 1/64 s, so the key and event times fall on whole frames.
const std::int32_t OpenId = Animator::StringToHash("Open");
const std::int32_t LaunchId = Animator::StringToHash("Launch");

// The path is relative to the object that holds the Animator: "Lid" is its child, and an empty
// path is the object itself.
TransformCurve Curve(std::string path, AnimatedProperty property, std::vector<AnimationKey> keys)
{
    TransformCurve curve;
    curve.Path = std::move(path);
    curve.Property = property;
    curve.Keys = std::move(keys);
    return curve;
}

AnimatorState State(std::string name, float duration, bool loop, std::vector<TransformCurve> curves,
                    std::vector<AnimationEvent> events = {})
{
    AnimatorState state;
    state.Name = std::move(name);
    // Reads state.Name and not name, which was moved from on the line above. The values follow the
    // order name, duration, loop, curves, events.
    state.Clip = {state.Name, duration, loop, std::move(curves), std::move(events)};
    return state;
}

AnimatorTransition Transition(std::string from, std::string to, std::vector<AnimatorCondition> conditions)
{
    AnimatorTransition transition;
    transition.From = std::move(from);
    transition.To = std::move(to);
    transition.Conditions = std::move(conditions);
    return transition;
}

/// A suitcase: "Closed" <-> "Open" on the bool "Open", and a "Pop" of the whole case from any
/// state on the trigger "Launch", going back to "Closed" when it has played.
std::shared_ptr<AnimatorController> SuitcaseController()
{
    auto c = std::make_shared<AnimatorController>();
    c->Parameters = {{"Open", AnimatorParameterType::Bool, false}, {"Launch", AnimatorParameterType::Trigger, false}};
    // "Closed" has no length and one key per curve, so it is a pose. It writes the same two
    // properties that "Open" moves, which is what brings the lid back to zero. Tests reach "Open"
    // as States[1], so the order matters.
    c->States = {
        State("Closed", 0.0f, false,
              {Curve("Lid", AnimatedProperty::Rotation, {{0.0f, Vec3(0.0f)}}),
               Curve("Lid", AnimatedProperty::Position, {{0.0f, Vec3(0.0f)}})}),
        State("Open", 0.5f, false,
              {Curve("Lid", AnimatedProperty::Rotation, {{0.0f, Vec3(0.0f)}, {0.5f, Vec3(-110.0f, 0.0f, 0.0f)}}),
               Curve("Lid", AnimatedProperty::Position, {{0.0f, Vec3(0.0f)}, {0.5f, Vec3(0.0f, 0.3f, 0.1f)}})},
              {{0.25f, "HalfOpen"}, {0.5f, "OpenFinished"}}),
        State("Pop", 0.25f, false,
              {Curve("", AnimatedProperty::Scale, {{0.0f, Vec3(1.0f)}, {0.125f, Vec3(1.5f)}, {0.25f, Vec3(1.0f)}})}),
    };
    c->DefaultState = "Closed";
    AnimatorTransition pop = Transition("", "Pop", {{AnimatorConditionMode::If, "Launch"}});
    // This flag makes the transition apply in any state, so From stays empty.
    pop.FromAnyState = true;
    AnimatorTransition back = Transition("Pop", "Closed", {});
    // Without conditions, the exit time alone triggers this transition once "Pop" has played.
    back.HasExitTime = true;
    // The cross-fade test sets a duration on Transitions[0] and relies on it being "Closed" to
    // "Open".
    c->Transitions = {
        Transition("Closed", "Open", {{AnimatorConditionMode::If, "Open"}}),
        Transition("Open", "Closed", {{AnimatorConditionMode::IfNot, "Open"}}),
        pop,
        back,
    };
    return c;
}

Quat Rotation(const Vec3& euler)
{
    // Tests compare the result with ==, so it is normalized to match the unit rotation on the
    // transform.
    return glm::normalize(QuatFromEuler(euler));
}

class AnimatorTest : public FxFixture {
protected:
    void SetUp() override
    {
        FxFixture::SetUp();
        Suitcase = &CreateObject("Suitcase");
        // The name must match the path "Lid" in the curves.
        Lid = &Suitcase->CreateChild("Lid").GetTransform();
        Events = &Suitcase->AddComponent<AnimationEventReceiver>();
        Events->On("HalfOpen", [this] { ++HalfOpenCalls; });
        Events->On("OpenFinished", [this] { ++FinishedCalls; });
        Anim = &Suitcase->AddComponent<Animator>();
        Controller = SuitcaseController();
    }

    // Kept apart from SetUp because tests edit Controller or add handlers before the animator sees
    // it.
    void Start() { Anim->SetController(Controller); }

    SceneObject* Suitcase = nullptr;
    Transform* Lid = nullptr;
    AnimationEventReceiver* Events = nullptr;
    Animator* Anim = nullptr;
    std::shared_ptr<AnimatorController> Controller;
    int HalfOpenCalls = 0;
    int FinishedCalls = 0;
};

TEST_F(AnimatorTest, ABoolSwitchesStatesAndClipsEndExactlyOnTheirLastKeys)
{
    Start();
    FrameSeconds = 0.07f; // does not divide the clip's length
    Step();
    EXPECT_TRUE(Anim->IsInState("Closed"));

    Anim->SetBool(OpenId, true);
    EXPECT_TRUE(Anim->GetBool(OpenId));
    Step();
    EXPECT_TRUE(Anim->IsInState("Open"));
    // 0.07 / 0.5 = 0.14: the frame that switches the state already counts in full for the new one.
    EXPECT_NEAR(Anim->NormalizedTime(), 0.14f, 1e-5f);
    // The dot product of two equal unit quaternions is 1, so this compares the rotations with a
    // tolerance.
    EXPECT_NEAR(glm::dot(Lid->LocalRotation(), Rotation({-110.0f * 0.14f, 0.0f, 0.0f})), 1.0f, 1e-5f);

    // Eight frames in all make 0.56 s, a normalized time of 1.12. The clip does not loop, so it
    // holds its last keys exactly instead of running past them.
    Step(7);
    EXPECT_GT(Anim->NormalizedTime(), 1.0f);
    EXPECT_EQ(Lid->LocalRotation(), Rotation({-110.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Lid->LocalPosition(), Vec3(0.0f, 0.3f, 0.1f));

    Anim->SetBool("Open", false);
    Step();
    EXPECT_TRUE(Anim->IsInState("Closed"));
    EXPECT_EQ(Lid->LocalRotation(), Rotation(Vec3(0.0f)));
    EXPECT_EQ(Lid->LocalPosition(), Vec3(0.0f));
}

TEST_F(AnimatorTest, ATriggerIsUsedByOneTransitionAndStaysSetUntilThen)
{
    Start();
    Anim->SetTrigger(LaunchId);
    // A trigger is a flag and not a count, so setting it twice still gives one pop.
    Anim->SetTrigger(LaunchId);
    Step();
    EXPECT_TRUE(Anim->IsInState("Pop"));
    EXPECT_FALSE(Anim->IsTriggerSet(LaunchId)) << "used by the transition";

    // Set again while popping: the transition from any state may not restart "Pop", so the trigger
    // waits and starts one more pop once the first is over.
    Step(7);
    EXPECT_EQ(Suitcase->GetTransform().LocalScale(), Vec3(1.5f)) << "on its middle key at 0.125 s";
    Anim->SetTrigger(LaunchId);
    Step(9); // the pop ends after 8 of them; its exit-time transition is taken in the 9th
    EXPECT_TRUE(Anim->IsInState("Closed"));
    // Only the exit transition was taken in that frame, so the trigger is still waiting for the
    // next one.
    EXPECT_TRUE(Anim->IsTriggerSet(LaunchId));
    EXPECT_EQ(Suitcase->GetTransform().LocalScale(), Vec3(1.0f)) << "the pop ended on its last key";
    Step();
    EXPECT_TRUE(Anim->IsInState("Pop"));
    EXPECT_FALSE(Anim->IsTriggerSet(LaunchId));

    // 40 frames are 0.625 s, enough for the second pop of 0.25 s and the way back.
    Step(40);
    EXPECT_TRUE(Anim->IsInState("Closed")) << "no trigger left: no third pop";

    Anim->SetTrigger("Launch");
    Anim->ResetTrigger("Launch");
    Step();
    EXPECT_TRUE(Anim->IsInState("Closed"));
}

TEST_F(AnimatorTest, EventsFireOnceWhenTheClipPassesTheirTime)
{
    Start();
    Anim->SetBool(OpenId, true);
    Step(15); // 15 / 64 s into "Open"
    EXPECT_EQ(HalfOpenCalls, 0);
    Step(); // 0.25 s
    EXPECT_EQ(HalfOpenCalls, 1);
    EXPECT_EQ(FinishedCalls, 0);
    // 32 frames make 0.5 s, so an event placed exactly at the end of the clip still fires.
    Step(16);
    EXPECT_EQ(FinishedCalls, 1);
    // The clip stays at its end for another second without firing anything again.
    Step(64);
    EXPECT_EQ(HalfOpenCalls, 1);
    EXPECT_EQ(FinishedCalls, 1);
}

TEST_F(AnimatorTest, ALoopingClipFiresItsEventsOnEveryPlay)
{
    Controller->States.push_back(State("Idle", 0.25f, true, {}, {{0.0f, "Beat"}}));
    Controller->DefaultState = "Idle";
    Start();
    int beats = 0;
    Events->On("Beat", [&] { ++beats; });

    // 64 frames end exactly at 1.0 s, where the fifth play has just begun and its event at time 0
    // already counts.
    Step(64); // plays starting at 0, 0.25, 0.5, 0.75 and 1.0 s
    EXPECT_EQ(beats, 5);
}

TEST_F(AnimatorTest, ACrossFadeBlendsIntoTheNewStateAndEndsExactlyOnIt)
{
    // 0.25 s is 16 frames.
    Controller->Transitions[0].Duration = 0.25f;
    Start();
    Lid->SetLocalPosition({0.0f, 0.0f, 0.0f});
    Anim->SetBool(OpenId, true);
    Step();
    EXPECT_TRUE(Anim->IsInState("Open"));
    EXPECT_TRUE(Anim->IsInTransition());
    // Nine frames into the clip, "Open" alone would put y at 0.3 * 9 / 32, about 0.084. The blend
    // with "Closed", where y is 0, must stay below that.
    Step(8);
    const float y = Lid->LocalPosition().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 0.3f * 9.0f / 32.0f) << "held back by the state it leaves";
    // The 16th frame ends the fade.
    Step(7);
    EXPECT_FALSE(Anim->IsInTransition());
    Step(32);
    EXPECT_EQ(Lid->LocalPosition(), Vec3(0.0f, 0.3f, 0.1f));
}

TEST_F(AnimatorTest, ADisabledAnimatorIsFrozenAndGoesOnWhenEnabled)
{
    Start();
    Anim->SetBool(OpenId, true);
    // 8 frames are 0.125 s, short of "HalfOpen" at 0.25 s, so its counter is still 0.
    Step(8);
    const Quat held = Lid->LocalRotation();
    const float time = Anim->NormalizedTime();

    Anim->SetEnabled(false);
    Lid->SetLocalRotation(Rotation({10.0f, 0.0f, 0.0f}));
    Step(40);
    EXPECT_EQ(Anim->NormalizedTime(), time);
    EXPECT_EQ(Lid->LocalRotation(), Rotation({10.0f, 0.0f, 0.0f})) << "a frozen animator writes nothing";
    EXPECT_EQ(HalfOpenCalls, 0);
    Anim->SetBool(OpenId, false); // parameters still take values

    Anim->SetEnabled(true);
    Step();
    EXPECT_TRUE(Anim->IsInState("Closed"));
    EXPECT_NE(held, Lid->LocalRotation());
}

TEST_F(AnimatorTest, HandlersMayStopOrReplaceTheAnimatorInTheMiddleOfItsEvents)
{
    Start();
    FrameSeconds = 1.0f; // both events of "Open" pass in one frame
    // Takes the place of the fixture's handler for this name. If both ran, the count below would
    // be 2.
    Events->On("HalfOpen", [this] {
        ++HalfOpenCalls;
        Anim->SetEnabled(false);
    });
    Anim->SetBool(OpenId, true);
    Step();
    EXPECT_EQ(HalfOpenCalls, 1);
    EXPECT_EQ(FinishedCalls, 0) << "the animator was stopped before its second event";

    Anim->SetEnabled(true);
    // Starts the clip over, so that both events lie ahead again.
    Anim->Play("Open");
    // The handler replaces the controller whose events are being delivered. The later event of the
    // old clip must then stay silent.
    Events->On("HalfOpen", [this] { Anim->SetController(SuitcaseController()); });
    Controller.reset(); // the animator holds the only reference to the old controller now
    Step();
    EXPECT_EQ(FinishedCalls, 0);
    EXPECT_TRUE(Anim->IsInState("Closed")) << "the new controller starts in its default state";
}

TEST_F(AnimatorTest, MistakesAreLoggedAndSkipped)
{
    // Has the same source and condition as the good transition but stands behind it in the list.
    Controller->Transitions.push_back(Transition("Closed", "Missing", {{AnimatorConditionMode::If, "Open"}}));
    Controller->States[1].Clip.Curves.push_back(Curve("NoSuchChild", AnimatedProperty::Scale, {{0.0f, Vec3(2.0f)}}));
    Start();
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "\"Missing\""));
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "\"NoSuchChild\""));

    Anim->SetBool("Nope", true);
    // The wrong type is reported and the bool keeps its value, as the check below shows.
    Anim->SetTrigger(OpenId); // a bool, not a trigger
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "no trigger"));
    EXPECT_FALSE(Anim->GetBool("Nope"));
    EXPECT_FALSE(Anim->GetBool(OpenId));

    Anim->SetBool(OpenId, true);
    Step(40);
    EXPECT_TRUE(Anim->IsInState("Open")) << "the good parts still play";

    // With its handler gone, the event is reached again and only logs a warning.
    Events->Off("OpenFinished");
    Anim->Play("Open");
    Step(40);
    EXPECT_TRUE(HasLogLine(LogLevel::Warning, "\"OpenFinished\" has no receiver"));
}

TEST(AnimatorHash, IdsAreStableAndDistinct)
{
    // Compiles only if the hash can be evaluated at compile time.
    static_assert(Animator::StringToHash("Launch") == Animator::StringToHash("Launch"));
    EXPECT_NE(Animator::StringToHash("Idle"), Animator::StringToHash("Skill"));
    EXPECT_NE(Animator::StringToHash(""), Animator::StringToHash("a"));
}

} // namespace
} // namespace eng::test
