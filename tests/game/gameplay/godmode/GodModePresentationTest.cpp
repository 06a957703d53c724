/*
 * Checks what the player sees of god mode: meter, text, trail, explosion and camera zoom. No test
 * here calls BuildWorld; the signals are fired by hand, the components react to them, and Step
 * lets their fades and tweens advance by 0.02 s a frame. Some tests read the look from the
 * component itself, others from the images, label and opacity groups it draws on. Checks with no
 * step after the signal pin effects that are immediate, and those after a few frames pin effects
 * that take time.
 */
#include "tests/game/gameplay/godmode/GodModeFixture.h"

#include "characters/Colors.h"
#include "engine/camera/FollowZoom.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gameplay/godmode/GodModeExplosion.h"
#include "gameplay/godmode/GodModeIndicator.h"
#include "gameplay/godmode/GodModeText.h"
#include "gameplay/godmode/GodModeTrail.h"
#include "gameplay/godmode/Zoom.h"

#include <gtest/gtest.h>

namespace sightrun::test {
namespace {

class GodModePresentationTest : public GodModeFixture {
protected:
    /// A meter whose root starts switched off, as content leaves it.
    GodModeIndicator& MakeIndicator()
    {
        // The object stays off while the component is added and its fields are filled, and is
        // switched on last, so the meter wakes with its root, colour and fade already set.
        eng::SceneObject& object = GameScene->CreateObject("Indicator");
        object.SetActive(false);
        eng::SceneObject& root = object.CreateChild("Root");
        root.SetActive(false);
        auto& indicator = object.AddComponent<GodModeIndicator>();
        // Only the root is given, with no images or opacity group, so tests built on this read
        // Opacity, LeftLook and RightLook from the component.
        indicator.Root = &root;
        indicator.InitialColor = Blue;
        indicator.InitialScale = eng::Vec3(1.0f);
        indicator.TargetScale = eng::Vec3(2.0f);
        indicator.InvisibleFade = 0.1f;
        object.SetActive(true);
        return indicator;
    }

    const eng::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
    const eng::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
};

TEST_F(GodModePresentationTest, MeterFadesInFillsPulsesToTheGodModeColourAndFadesOut)
{
    GodModeIndicator& indicator = MakeIndicator();
    eng::SceneObject& root = *indicator.Root;
    indicator.SetTargetColor(Colors(Blue, Red));
    // Before any signal the meter already rests at InvisibleFade, not at zero.
    EXPECT_FLOAT_EQ(indicator.Opacity(), 0.1f);

    GodModeManager::EnableIndicator.Fire();
    GodModeManager::SetValueToIndicator.Fire(0.3f);
    Step();
    EXPECT_TRUE(root.ActiveSelf()); // switched on as the fade starts
    // 11 frames in all, 0.22 s, are enough for the fade to settle at its visible opacity of 0.75.
    Step(10);
    EXPECT_FLOAT_EQ(indicator.Opacity(), 0.75f);
    EXPECT_FLOAT_EQ(indicator.LeftLook().FillAmount, 0.3f);
    EXPECT_FLOAT_EQ(indicator.RightLook().FillAmount, 0.3f);
    EXPECT_EQ(indicator.LeftLook().Color, Blue);

    GodModeManager::EnableEffect.Fire();
    Step(5); // at the peak of the pulse, the tint (as long as the first half) nearly done
    EXPECT_NEAR(root.GetTransform().LocalScale().x, 2.0f, 0.05f);
    EXPECT_NEAR(indicator.LeftLook().Color.r, 1.0f, 0.05f);
    // 12 frames after the effect signal, 0.24 s, the scale is back at InitialScale while the new
    // tint stays.
    Step(7);
    EXPECT_EQ(root.GetTransform().LocalScale(), eng::Vec3(1.0f));
    EXPECT_EQ(indicator.LeftLook().Color, Red);
    EXPECT_EQ(indicator.RightLook().Color, Red);

    GodModeManager::DisableIndicator.Fire();
    Step(5);
    EXPECT_TRUE(root.ActiveSelf()); // still fading out
    // The root may go off only once the fade is over: after 0.1 s it is still on, after 0.24 s it
    // is off.
    Step(7);
    EXPECT_FALSE(root.ActiveSelf());
    EXPECT_FLOAT_EQ(indicator.Opacity(), 0.1f);
    EXPECT_FALSE(indicator.IsActive());
}

TEST_F(GodModePresentationTest, MeterShownAgainDuringItsFadeOutStaysOn)
{
    GodModeIndicator& indicator = MakeIndicator();
    GodModeManager::EnableIndicator.Fire();
    Step(12);
    GodModeManager::DisableIndicator.Fire();
    // Three frames leave the fade-out unfinished. If it were not abandoned by the next show, it
    // would switch the root off during the 20 frames that follow.
    Step(3);
    GodModeManager::EnableIndicator.Fire();
    Step(20);
    EXPECT_TRUE(indicator.Root->ActiveSelf());
    EXPECT_FLOAT_EQ(indicator.Opacity(), 0.75f);
}

TEST_F(GodModePresentationTest, MeterAndTextDrawOnTheirImagesLabelAndOpacityGroups)
{
    eng::SceneObject& object = GameScene->CreateObject("Indicator");
    object.SetActive(false);
    eng::SceneObject& root = object.CreateChild("Meter");
    root.SetActive(false);
    auto& group = root.AddComponent<eng::CanvasGroup>();
    auto& left = root.CreateChild("Left").AddComponent<eng::Image>();
    auto& right = root.CreateChild("Right").AddComponent<eng::Image>();
    auto& indicator = object.AddComponent<GodModeIndicator>();
    // InvisibleFade is left at its default here, so this meter rests at opacity 0 instead of the
    // 0.1 used by MakeIndicator.
    indicator.Root = &root;
    indicator.LeftHalfCircle = &left;
    indicator.RightHalfCircle = &right;
    indicator.InitialColor = Blue;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f) << "the meter rests hidden";
    EXPECT_FLOAT_EQ(left.FillAmount(), 0.0f);

    GodModeManager::EnableIndicator.Fire();
    // The value covers both halves, and each image gets half of it: 0.6 becomes a fill of 0.3 and
    // 1.0 becomes 0.5. The looks read in the first test hold the undivided value.
    GodModeManager::SetValueToIndicator.Fire(0.6f);
    Step(12);
    EXPECT_FLOAT_EQ(group.Alpha, 0.75f);
    for (const eng::Image* half : {&left, &right}) {
        EXPECT_FLOAT_EQ(half->FillAmount(), 0.3f) << "each half's image sweeps at most half a turn";
        EXPECT_EQ(half->GetColor(), Blue);
    }
    GodModeManager::SetValueToIndicator.Fire(1.0f);
    // No step in between: the fill follows the signal at once, unlike the opacity, which fades.
    EXPECT_FLOAT_EQ(left.FillAmount(), 0.5f);
    EXPECT_FLOAT_EQ(right.FillAmount(), 0.5f);
    GodModeManager::DisableIndicator.Fire();
    Step(12);
    EXPECT_FLOAT_EQ(group.Alpha, 0.0f);

    eng::SceneObject& textObject = GameScene->CreateObject("Text");
    textObject.SetActive(false);
    eng::SceneObject& label = textObject.CreateChild("Label");
    auto& textGroup = label.AddComponent<eng::CanvasGroup>();
    auto& letters = label.AddComponent<eng::Text>();
    textObject.AddComponent<GodModeText>().Root = &label;
    textObject.SetActive(true);
    EXPECT_FALSE(letters.Enabled()) << "the label rests switched off";
    EXPECT_FLOAT_EQ(textGroup.Alpha, 0.0f);
    GodModeText::Display.Fire();
    Step(10);
    EXPECT_TRUE(letters.Enabled());
    EXPECT_FLOAT_EQ(textGroup.Alpha, 1.0f);
    // 105 frames since Display, 2.1 s, are past the 1.5 s lifetime and its fades.
    Step(95);
    EXPECT_FALSE(letters.Enabled());
    EXPECT_FLOAT_EQ(textGroup.Alpha, 0.0f);
}

TEST_F(GodModePresentationTest, TrailAndExplosionShowWhileGodModeLasts)
{
    // Set before the trail is added, because the trail copies this duration into its particle
    // system.
    Settings::GameSettings->GodModeParameters.Duration = 4.0f;
    eng::SceneObject& object = GameScene->CreateObject("Trail");
    auto& particles = object.AddComponent<eng::ParticleSystem>();
    particles.Main.PlayOnAwake = false;
    particles.Emission.RateOverTime = 200.0f;
    // The system joins an active object before PlayOnAwake is cleared, so it is stopped and
    // emptied here; particles counted later can then only come from EnableTrail.
    particles.Stop(eng::ParticleStopBehavior::StopEmittingAndClear);
    auto& explosion = object.CreateChild("Explosion").AddComponent<GodModeExplosion>();
    eng::SceneObject& visual = explosion.Owner().CreateChild("Visual");
    visual.SetActive(false);
    explosion.Root = &visual;
    auto& trail = object.AddComponent<GodModeTrail>();
    Step();
    EXPECT_FLOAT_EQ(particles.Main.Duration, 4.0f);

    GodModeManager::EnableTrail.Fire();
    // 0.1 s at 200 particles a second gives about 20, so the check for more than none has ample
    // room.
    Step(5);
    EXPECT_TRUE(visual.ActiveSelf());
    EXPECT_TRUE(particles.IsPlaying());
    EXPECT_GT(particles.ParticleCount(), 0u);

    GodModeManager::DisableTrail.Fire();
    // Explosion and particles vanish within the Fire call, including the particles already in
    // flight.
    EXPECT_FALSE(visual.ActiveSelf());
    EXPECT_FALSE(particles.IsPlaying());
    EXPECT_EQ(particles.ParticleCount(), 0u);

    trail.ChangeTrailColor(Red);
    // Both ends of the colour range are set, so no particle can start with a blend of old and new.
    EXPECT_EQ(particles.Main.StartColor.Min, Red);
    EXPECT_EQ(particles.Main.StartColor.Max, Red);
}

// Speeds from 100 to 150 map linearly to a lower bound from 50 to 65 and are clamped outside: 125
// is halfway and gives 57.5, 0 gives 50 and 300 gives 65.
TEST_F(GodModePresentationTest, ZoomWidensTheLowerBoundWithTheRunnersSpeed)
{
    eng::SceneObject& camera = GameScene->CreateObject("FollowCamera");
    Settings::GameSettings->PlayerParameters.MoveSpeed = 100.0f; // the normal run speed
    auto& followZoom = camera.AddComponent<eng::FollowZoom>();
    camera.AddComponent<Zoom>();
    Step();
    EXPECT_FLOAT_EQ(followZoom.MinFOV, 50.0f);
    EXPECT_FLOAT_EQ(followZoom.MaxFOV, 65.0f);

    struct Case {
        float Speed;
        float LowerBound;
    };
    // The order matters: each case must want a bound different from the one before it, or the
    // check that the tween has not yet arrived would fail.
    for (const Case& c :
         {Case{150.0f, 65.0f}, Case{0.0f, 50.0f}, Case{300.0f, 65.0f}, Case{100.0f, 50.0f}, Case{125.0f, 57.5f}}) {
        PlayerController::SpeedChanged.Fire(c.Speed);
        Step(3);
        EXPECT_NE(followZoom.MinFOV, c.LowerBound) << "a tween, not a jump, at speed " << c.Speed;
        // 18 frames in all, 0.36 s, let the tween finish before the exact comparison.
        Step(15);
        EXPECT_FLOAT_EQ(followZoom.MinFOV, c.LowerBound) << "at speed " << c.Speed;
    }
}

TEST_F(GodModePresentationTest, TextShowsForItsLifetimeAndADisplayDuringTheFadeOutKeepsItOn)
{
    eng::SceneObject& object = GameScene->CreateObject("Text");
    // No Root is given, so the state is read from the component and not from a label.
    auto& text = object.AddComponent<GodModeText>();
    GodModeText::Display.Fire();
    Step(10);
    EXPECT_TRUE(text.TextEnabled());
    EXPECT_FLOAT_EQ(text.Opacity(), 1.0f);

    Step(70); // 1.6 s: inside the 1.5 s lifetime plus one fade
    EXPECT_TRUE(text.TextEnabled());
    EXPECT_FLOAT_EQ(text.Opacity(), 1.0f);
    // 95 frames, 1.9 s, are past the lifetime and the fade-out.
    Step(15);
    EXPECT_FALSE(text.TextEnabled());
    EXPECT_FLOAT_EQ(text.Opacity(), 0.0f);

    GodModeText::Display.Fire();
    // 86 frames, 1.72 s, land inside the fade-out, after the 1.6 s at which the text was still
    // full and before the 1.9 s at which it was gone.
    Step(86);
    EXPECT_LT(text.Opacity(), 1.0f);
    GodModeText::Display.Fire(); // while fading out again
    // Long enough for the interrupted fade-out to have ended, and well inside the new 1.5 s
    // lifetime.
    Step(20);
    EXPECT_TRUE(text.TextEnabled());
    EXPECT_FLOAT_EQ(text.Opacity(), 1.0f);
}

} // namespace
} // namespace sightrun::test
