// Particle systems stepped by the frame loop: bursts, rate over time, lifetimes, stopping,
// one-shot against looping, simulation space, repeatability and the allocation-free steady state.

#include "tests/engine/fx/FxFixture.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "tests/support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng::test {
namespace {

// Steps particle systems by known amounts of time and compares exact particle counts. MakeSystem
// gives a quiet system whose particles live for 100 s, and each test turns on only what it
// studies, so no other emission or ageing disturbs the count. Play, Emit, Stop and Clear act at
// once, while rates, later bursts and ageing advance with Step or, where the frame loop must stay
// out, with Simulate. IsPlaying, IsAlive and ParticleCount are checked together because they end
// at different moments.
class ParticleSystemTest : public FxFixture {
protected:
    /// A system that waits for `Play`: long-lived particles, nothing emitted by itself.
    ParticleSystem& MakeSystem(const std::function<void(ParticleSystem&)>& configure = {})
    {
        // AddConfigured runs this while the object is off, so PlayOnAwake is already false when it
        // wakes.
        return AddConfigured<ParticleSystem>("Particles", [&](ParticleSystem& ps) {
            ps.Main.PlayOnAwake = false;
            ps.Main.StartLifetime = 100.0f;
            ps.Emission.RateOverTime = 0.0f;
            // The caller's settings come last and override the quiet defaults. An empty function
            // means the defaults are enough.
            if (configure) {
                configure(ps);
            }
        });
    }
};

TEST_F(ParticleSystemTest, BurstsEmitExactlyTheirCountWhenTheCycleReachesThem)
{
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.Main.Looping = false;
        p.Main.Duration = 1.0f;
        p.Emission.Bursts = {{0.0f, 25}, {0.5f, 10}};
    });

    ps.Play();
    EXPECT_EQ(ps.ParticleCount(), 25u) << "a burst at time 0 fires with Play";
    // 31 / 64 s is about 0.484 s, one frame short of the second burst.
    Step(31);
    EXPECT_EQ(ps.ParticleCount(), 25u);
    Step(1); // 32 / 64 s = 0.5 s
    EXPECT_EQ(ps.ParticleCount(), 35u);
    // Ends at 1.5 s, past the cycle of 1 s. A looping system would have fired its first burst
    // again.
    Step(64);
    EXPECT_EQ(ps.ParticleCount(), 35u) << "a one-shot cycle fires each burst once";
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsItsRateTimesTheTimePlayed)
{
    struct Case {
        float Rate;
        float FrameSeconds;
        int Frames;
        std::size_t Expected;
    };
    // Expected is rate times seconds, rounded down: 7 per second for 0.5 s is 3.5 and gives 3. A
    // frame of 1/60 s is not exact in binary, yet 60 of them must still give the full 100.
    for (const Case& c : {Case{10.0f, 1.0f / 64.0f, 64, 10}, Case{100.0f, 1.0f / 60.0f, 60, 100},
                          Case{7.0f, 1.0f / 60.0f, 30, 3}, Case{50.0f, 1.0f / 30.0f, 90, 150}}) {
        SCOPED_TRACE(testing::Message() << c.Rate << " per second, " << c.Frames << " frames");
        ParticleSystem& ps = MakeSystem([&](ParticleSystem& p) { p.Emission.RateOverTime = c.Rate; });
        FrameSeconds = c.FrameSeconds;
        ps.Play();
        Step(c.Frames);
        EXPECT_EQ(ps.ParticleCount(), c.Expected);
        // Removes this case's system before the next one is made.
        World().Destroy(ps.Owner());
        Step();
    }
}

TEST_F(ParticleSystemTest, ParticlesAgeOutAtTheirLifetimeAndAOneShotSystemThenStops)
{
    // The particles outlive the cycle by 0.25 s, which separates the end of emission from the end
    // of playing.
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.Main.Looping = false;
        p.Main.Duration = 0.25f;
        p.Main.StartLifetime = 0.5f;
        p.Emission.Bursts = {{0.0f, 10}};
    });
    ps.Play();

    Step(20);
    EXPECT_FALSE(ps.IsEmitting()) << "the cycle of 0.25 s is over";
    EXPECT_TRUE(ps.IsPlaying()) << "still playing while its particles live";
    EXPECT_TRUE(ps.IsAlive());
    Step(11); // 31 / 64 s
    EXPECT_EQ(ps.ParticleCount(), 10u);
    for (const Particle& p : ps.Particles()) {
        // The burst came with Play, before the first frame, so the particles have aged by all 31
        // frames.
        EXPECT_FLOAT_EQ(p.Age, 31.0f / 64.0f);
    }
    // A particle goes when its age reaches its lifetime, and the system stops by itself along with
    // the last one.
    Step(1); // 0.5 s
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, LoopingKeepsEmittingCycleAfterCycleWhileOneShotEnds)
{
    // Returns a configure function, so the two systems differ in nothing but Looping.
    const auto configure = [](bool looping) {
        return [looping](ParticleSystem& p) {
            p.Main.Looping = looping;
            p.Main.Duration = 1.0f;
            p.Main.StartLifetime = 0.5f;
            p.Emission.RateOverTime = 16.0f;
            p.Emission.Bursts = {{0.0f, 4}};
        };
    };
    ParticleSystem& looping = MakeSystem(configure(true));
    ParticleSystem& oneShot = MakeSystem(configure(false));
    looping.Play();
    oneShot.Play();

    Step(64 * 3);
    EXPECT_TRUE(looping.IsPlaying());
    EXPECT_TRUE(looping.IsAlive());
    // Half a second of rate (8) plus the burst that started the fourth cycle.
    EXPECT_EQ(looping.ParticleCount(), 8u + 4u);
    // Emission ended at 1 s and the last particle lived 0.5 s longer, so the one-shot has been
    // over since 1.5 s.
    EXPECT_FALSE(oneShot.IsPlaying());
    EXPECT_FALSE(oneShot.IsAlive());
    EXPECT_EQ(oneShot.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndStopAndClearAlsoRemovesTheParticles)
{
    const auto configure = [](ParticleSystem& p) {
        p.Main.StartLifetime = 0.75f;
        p.Emission.RateOverTime = 32.0f; // one particle every other frame
    };
    ParticleSystem& stopped = MakeSystem(configure);
    ParticleSystem& cleared = MakeSystem(configure);
    stopped.Play();
    cleared.Play();
    Step(32);
    ASSERT_EQ(stopped.ParticleCount(), 16u);

    // Without an argument the living particles stay. IsPlaying still turns false at once, unlike a
    // one-shot whose cycle has ended, which counts as playing until its last particle is gone.
    stopped.Stop();
    cleared.Stop(ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(stopped.IsPlaying());
    EXPECT_FALSE(cleared.IsPlaying());
    EXPECT_EQ(cleared.ParticleCount(), 0u);
    EXPECT_FALSE(cleared.IsAlive());
    EXPECT_EQ(stopped.ParticleCount(), 16u);
    EXPECT_TRUE(stopped.IsAlive()) << "its particles play out";

    // A lifetime of 0.75 s is 48 frames. At frame 64 the particles born up to frame 16 have
    // reached it, which is 8 of the 16.
    Step(32);
    EXPECT_EQ(stopped.ParticleCount(), 8u) << "no new ones; the older half has aged out";
    EXPECT_EQ(cleared.ParticleCount(), 0u);
    // At frame 96 even the youngest, born at frame 32, is 64 frames old.
    Step(32);
    EXPECT_FALSE(stopped.IsAlive());

    stopped.Play();
    Step(32);
    EXPECT_EQ(stopped.ParticleCount(), 16u) << "Play starts a new cycle";
}

TEST_F(ParticleSystemTest, EmitWorksWithoutPlayingAndStopsAtTheLimit)
{
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.Main.MaxParticles = 8;
        p.Emission.Enabled = false;
    });
    // Emit depends neither on Play nor on Emission.Enabled. The system is alive through its
    // particles although it is not playing.
    ps.Emit(5);
    EXPECT_EQ(ps.ParticleCount(), 5u);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());
    // Only 3 of the 20 fit under the limit of 8, and the rest are dropped.
    ps.Emit(20);
    EXPECT_EQ(ps.ParticleCount(), 8u);

    // Emission switched off: a playing system makes nothing by itself but stays alive.
    ps.Clear();
    ps.Emission.RateOverTime = 100.0f;
    ps.Emission.Bursts = {{0.0f, 3}};
    ps.Play();
    Step(64);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.IsPlaying());
    // The reverse of the case above: alive because it is playing, with no particles at all.
    EXPECT_TRUE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, AOneShotSystemWithNothingToDoStopsAtOnce)
{
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.Main.Looping = false;
        // A cycle of no length is over within Play itself, so no Step is needed to see the system
        // stop.
        p.Main.Duration = 0.0f;
    });
    ps.Play();
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, PlayOnAwakePlaysWhenSwitchedOnAndSwitchingOffClears)
{
    // Does not use MakeSystem, which would turn PlayOnAwake off.
    ParticleSystem& ps = AddConfigured<ParticleSystem>("Auto", [](ParticleSystem& p) {
        p.Emission.RateOverTime = 0.0f;
        p.Emission.Bursts = {{0.0f, 6}};
    });
    EXPECT_TRUE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 6u);

    ps.Owner().SetActive(false);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0u);
    ps.Owner().SetActive(true);
    // Six and not twelve: the old particles were cleared, and waking played the burst anew.
    EXPECT_EQ(ps.ParticleCount(), 6u);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindWhileLocalOnesMoveWithTheObject)
{
    const auto configure = [](ParticleSimulationSpace space) {
        return [space](ParticleSystem& p) {
            p.Main.SimulationSpace = space;
            // With no speed and a point shape a particle stays exactly where it was born, so
            // positions can be compared with ==.
            p.Main.StartSpeed = 0.0f;
            p.Shape.Type = ParticleShapeType::Point;
        };
    };
    ParticleSystem& world = MakeSystem(configure(ParticleSimulationSpace::World));
    ParticleSystem& local = MakeSystem(configure(ParticleSimulationSpace::Local));
    world.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    local.GetTransform().SetPosition({5.0f, 0.0f, 0.0f});
    // Emitted while both objects stand at x = 5. The world system stores (5, 0, 0), the local one
    // stores (0, 0, 0) relative to its object.
    world.Emit(1);
    local.Emit(1);

    world.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    local.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    Step(4);
    EXPECT_EQ(world.Particles()[0].Position, Vec3(5.0f, 0.0f, 0.0f));
    EXPECT_EQ(local.Particles()[0].Position, Vec3(0.0f));
    // The stored local position has not changed. It is the object's transform that carries the
    // particle to x = 10.
    EXPECT_EQ(local.GetTransform().TransformPoint(local.Particles()[0].Position), Vec3(10.0f, 0.0f, 0.0f));
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownByItsModifier)
{
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.Main.StartSpeed = 0.0f;
        p.Main.GravityModifier = 2.0f;
        p.Main.SimulationSpace = ParticleSimulationSpace::World;
    });
    ps.Emit(1);
    // One second of fall at twice the gravity. The tolerance below covers the rounding of 64 added
    // steps.
    Step(64);
    EXPECT_NEAR(ps.Particles()[0].Velocity.y, -2.0f * ParticleSystem::Gravity, 1e-3f);
    EXPECT_LT(ps.Particles()[0].Position.y, 0.0f);
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameParticles)
{
    const auto run = [this](std::uint32_t seed) {
        // Seeded before the system is made, so that every random draw of the run comes from this
        // seed.
        Random::Seed(seed);
        ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
            p.Main.StartSpeed = FloatRange(1.0f, 4.0f);
            p.Main.StartLifetime = FloatRange(2.0f, 3.0f);
            p.Main.StartColor = ColorRange(Color(0.0f), Color(1.0f));
            p.Shape.Type = ParticleShapeType::Sphere;
            p.Emission.RateOverTime = 20.0f;
        });
        ps.Play();
        // 40 frames at 20 per second give 12 particles. The shortest lifetime is 2 s, so none has
        // aged out after 0.625 s.
        Step(40);
        // A copy, because the system is destroyed on the next line.
        std::vector<Particle> particles(ps.Particles().begin(), ps.Particles().end());
        World().Destroy(ps.Owner());
        Step();
        return particles;
    };
    const auto first = run(7);
    const auto again = run(7);
    const auto other = run(8);
    // The loop indexes both lists by the size of the first, so unequal sizes must end the test
    // here.
    ASSERT_EQ(first.size(), again.size());
    ASSERT_FALSE(first.empty());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Position, again[i].Position);
        EXPECT_EQ(first[i].Tint, again[i].Tint);
        EXPECT_EQ(first[i].Lifetime, again[i].Lifetime);
    }
    EXPECT_NE(first[0].Velocity, other[0].Velocity);
}

TEST_F(ParticleSystemTest, ShapesEmitWhereAndWhichWayTheySay)
{
    // At speed 1 the velocity is a unit vector, so its dot product with a direction is the cosine
    // of the angle between them.
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) { p.Main.StartSpeed = 1.0f; });

    // The values are type, radius, angle and whether to emit from the shell only. From the shell,
    // each particle starts at the full distance of 2.
    ps.Shape = {ParticleShapeType::Sphere, 2.0f, 0.0f, true};
    ps.Emit(50);
    for (const Particle& p : ps.Particles()) {
        EXPECT_NEAR(glm::length(p.Position), 2.0f, 1e-4f);
        EXPECT_NEAR(glm::dot(glm::normalize(p.Position), p.Velocity), 1.0f, 1e-4f) << "away from the centre";
    }
    // Otherwise the sphere's particles would be checked against the cone.
    ps.Clear();

    ps.Shape = {ParticleShapeType::Cone, 1.0f, 30.0f, false};
    ps.Emit(50);
    for (const Particle& p : ps.Particles()) {
        EXPECT_NEAR(p.Position.z, 0.0f, 1e-6f);
        EXPECT_LE(glm::length(p.Position), 1.0f + 1e-5f);
        // The z part of a unit velocity is the cosine of its angle to +Z. Within 30 degrees it is
        // at least 0.866.
        EXPECT_GE(p.Velocity.z, std::cos(glm::radians(30.0f)) - 1e-5f) << "within the cone's angle of +Z";
    }
}

TEST_F(ParticleSystemTest, ARunningSystemAllocatesNothingFromFrameToFrame)
{
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.Main.MaxParticles = 300;
        p.Main.StartLifetime = 0.5f;
        p.Main.Duration = 0.25f;
        p.Emission.RateOverTime = 1000.0f; // more than the limit allows, so the limit is hit too
        p.Emission.Bursts = {{0.0f, 50}};
        p.Main.SimulationSpace = ParticleSimulationSpace::World;
    });
    ps.Play();
    // One second of warm-up brings the system to its limit before counting starts. Simulate is
    // called directly to keep the frame loop's own work out of the count.
    for (int i = 0; i < 64; ++i) {
        ps.Simulate(1.0f / 64.0f);
    }
    // Without the limit, 1000 per second living 0.5 s would be about 500. Being at 300 shows that
    // the limit is in play while allocations are counted.
    ASSERT_EQ(ps.ParticleCount(), 300u);

    const sightrun::test::AllocationScope scope;
    // 4 s are 16 cycles of 0.25 s, so new bursts, ageing and refused particles all occur within
    // the counted stretch.
    for (int i = 0; i < 256; ++i) {
        ps.Simulate(1.0f / 64.0f);
    }
    ps.Emit(10);
    EXPECT_EQ(scope.Count(), 0u);
}

TEST_F(ParticleSystemTest, ScaledTimeDrivesTheSystemUnlessItAsksForRealTime)
{
    ParticleSystem& scaled = MakeSystem([](ParticleSystem& p) { p.Emission.RateOverTime = 64.0f; });
    ParticleSystem& real = MakeSystem([](ParticleSystem& p) {
        p.Emission.RateOverTime = 64.0f;
        p.Main.UseUnscaledTime = true;
    });
    scaled.Play();
    real.Play();
    // 64 frames are 1 s of real time but 0.5 s of scaled time. At 64 per second that gives 64
    // particles against 32.
    Time::SetTimeScale(0.5f);
    Step(64);
    EXPECT_EQ(scaled.ParticleCount(), 32u);
    EXPECT_EQ(real.ParticleCount(), 64u);
}

} // namespace
} // namespace eng::test
