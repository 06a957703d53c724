// The effect components written in content: every field reaches its component, and a template
// built from them plays as written.

#include "tests/engine/fx/FxFixture.h"

#include "engine/core/World.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/fx/AnimationEventReceiver.h"
#include "engine/fx/Animator.h"
#include "engine/fx/MeshFilter.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/fx/TrailRenderer.h"

#include <gtest/gtest.h>

namespace eng::test {
namespace {

// Loads the suitcase template from the effect tests' own content folder and checks it from the
// file to the running components. ResetStatics chooses the folder, and Spawn copies the template
// into the world. The first test compares the loaded fields, the second plays the copy through an
// animation event that starts its particles, and the third sets parameters on a copy that is still
// asleep.
class FxContentTest : public FxFixture {
protected:
    void ResetStatics() override
    {
        FxFixture::ResetStatics();
        // Reset comes first, so that the root set after it is the one in force.
        Content::Reset();
        Content::SetRoot(SIGHTRUN_FX_TEST_CONTENT);
    }

    SceneObject& Spawn()
    {
        SceneObject* copy = World().Instantiate(AssetDatabase::LoadTemplate("templates/Suitcase"));
        // Not an ASSERT, because gtest allows those only in functions that return void.
        EXPECT_NE(copy, nullptr);
        EXPECT_FALSE(HasLogLine(LogLevel::Error, "")) << "no content errors";
        return *copy;
    }
};

TEST_F(FxContentTest, EveryFieldIsReadFromContent)
{
    SceneObject& suitcase = Spawn();

    EXPECT_EQ(suitcase.GetComponent<MeshFilter>()->Primitive(), PrimitiveType::Box);
    // Compared with the shared box from PrimitiveMeshes, so an equal mesh built separately would
    // not do.
    EXPECT_EQ(suitcase.Find("Lid")->GetComponent<MeshFilter>()->SharedMesh(), PrimitiveMeshes::Get(PrimitiveType::Box));

    const TrailRenderer& trail = *suitcase.GetComponent<TrailRenderer>();
    EXPECT_FLOAT_EQ(trail.Lifetime, 0.5f);
    EXPECT_FLOAT_EQ(trail.StartWidth, 1.0f);
    EXPECT_FLOAT_EQ(trail.EndWidth, 0.0f);
    EXPECT_EQ(trail.StartColor, Color(1.0f, 0.5f, 0.0f, 1.0f));
    // Differs from the start colour only in alpha: the trail fades out without changing its hue.
    EXPECT_EQ(trail.EndColor, Color(1.0f, 0.5f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(trail.MinVertexDistance, 0.2f);
    EXPECT_FALSE(trail.Emitting);

    const ParticleSystem& sparks = *suitcase.Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_FLOAT_EQ(sparks.Main.Duration, 1.0f);
    EXPECT_FALSE(sparks.Main.Looping);
    EXPECT_FLOAT_EQ(sparks.Main.StartLifetime.Min, 0.5f);
    EXPECT_FLOAT_EQ(sparks.Main.StartLifetime.Max, 1.0f);
    EXPECT_FLOAT_EQ(sparks.Main.StartSpeed.Max, 2.0f);
    EXPECT_FLOAT_EQ(sparks.Main.StartSize.Max, 0.2f);
    EXPECT_EQ(sparks.Main.StartColor.Max, Color(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(sparks.Main.GravityModifier, 1.0f);
    EXPECT_EQ(sparks.Main.SimulationSpace, ParticleSimulationSpace::World);
    EXPECT_EQ(sparks.Main.MaxParticles, 40);
    EXPECT_FALSE(sparks.Main.PlayOnAwake);
    // The object is already awake, so this shows that PlayOnAwake was off before it woke.
    EXPECT_FALSE(sparks.IsPlaying());
    EXPECT_FLOAT_EQ(sparks.Emission.RateOverTime, 0.0f);
    // A fatal check, since the next line indexes the first burst.
    ASSERT_EQ(sparks.Emission.Bursts.size(), 1u);
    EXPECT_EQ(sparks.Emission.Bursts[0].Count, 30);
    EXPECT_EQ(sparks.Shape.Type, ParticleShapeType::Sphere);
    EXPECT_FLOAT_EQ(sparks.Shape.Radius, 0.25f);
    EXPECT_TRUE(sparks.Shape.EmitFromShell);

    const Animator& animator = *suitcase.GetComponent<Animator>();
    ASSERT_NE(animator.Controller(), nullptr);
    EXPECT_EQ(animator.Controller()->States.size(), 2u);
    // This speed is why the playback test needs 32 frames for a clip of one second.
    EXPECT_FLOAT_EQ(animator.Controller()->States[1].Speed, 2.0f);
    EXPECT_EQ(animator.Controller()->States[1].Clip.Curves[0].Interpolation, CurveInterpolation::Smooth);
    EXPECT_TRUE(animator.Controller()->Transitions[1].FromAnyState);
    EXPECT_EQ(animator.Controller()->Transitions[1].Conditions[0].Mode, AnimatorConditionMode::IfNot);
    // Instantiate has already woken the copy, so it is in its default state before any frame has
    // run.
    EXPECT_TRUE(animator.IsInState("Closed"));
    EXPECT_TRUE(animator.GetBool("Idle")) << "the bool starts at its default";
}

TEST_F(FxContentTest, ATemplateBuiltFromContentPlaysAsWritten)
{
    SceneObject& suitcase = Spawn();
    auto& animator = *suitcase.GetComponent<Animator>();
    auto& sparks = *suitcase.Find("Sparks")->GetComponent<ParticleSystem>();
    // Links the two components: the event near the end of the clip calls Play, and Play fires the
    // burst.
    suitcase.GetComponent<AnimationEventReceiver>()->On("OpenFinished", [&] { sparks.Play(); });

    animator.SetTrigger("Launch");
    Step(31); // "Open" plays at twice its speed: its second ends after 32 frames of 1/64 s
    EXPECT_TRUE(animator.IsInState("Open"));
    EXPECT_EQ(sparks.ParticleCount(), 0u);
    // The event, the Play call and the burst all happen within this one frame, so the particles
    // can be counted right after it.
    Step();
    EXPECT_EQ(sparks.ParticleCount(), 30u) << "the clip's event played the burst";
    // Exact equality holds because the clip ends on its last key.
    EXPECT_EQ(suitcase.Find("Lid")->GetTransform().LocalRotation(),
              glm::normalize(QuatFromEuler({-110.0f, 0.0f, 0.0f})));

    animator.SetBool("Idle", false);
    // The animator reports the state it is going to as soon as the fade starts.
    Step();
    EXPECT_TRUE(animator.IsInState("Closed"));
    EXPECT_TRUE(animator.IsInTransition());
    // Eight frames, or 0.125 s, after the switch the fade is over.
    Step(7);
    EXPECT_FALSE(animator.IsInTransition());
}

TEST_F(FxContentTest, AnAnimatorTakesParametersBeforeItsObjectWakes)
{
    SceneObject& shelf = CreateObject("Shelf");
    // A copy placed under an inactive parent does not wake, so its Animator has not started when
    // the parameters are set.
    shelf.SetActive(false);
    SceneObject* copy = World().Instantiate(AssetDatabase::LoadTemplate("templates/Suitcase"), &shelf.GetTransform());
    ASSERT_NE(copy, nullptr);
    auto& animator = *copy->GetComponent<Animator>();

    animator.SetBool("Idle", false);
    animator.SetTrigger("Launch");
    EXPECT_FALSE(animator.GetBool("Idle"));
    // No warning means the parameters were already known by name before the Animator woke.
    EXPECT_FALSE(HasLogLine(LogLevel::Warning, "Animator"));

    // Wakes the copy, and the first frame then acts on the stored trigger.
    shelf.SetActive(true);
    Step();
    EXPECT_TRUE(animator.IsInState("Open")) << "the trigger set while asleep was kept";
}

} // namespace
} // namespace eng::test
