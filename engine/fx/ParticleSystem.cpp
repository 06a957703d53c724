/*
 * Emits, moves and retires particles held in one flat vector. Update passes the frame's seconds to
 * Simulate, which first ages and moves the live particles and then lets AdvanceEmission run the
 * cycle clock, so a new particle starts moving on the following step. Both the rate and the bursts
 * end in Spawn, which enforces the particle limit and samples the shape and start ranges. Two
 * flags carry the state: _emitting means the clock runs, while _playing outlasts it until
 * StopWhenSpent finds the last particle gone, unless Stop clears it sooner.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace eng {

const AutoRegister ParticleSystem::Registration([] {
    RegisterEnum<ParticleSimulationSpace>("ParticleSimulationSpace", {{"Local", ParticleSimulationSpace::Local},
                                                                      {"World", ParticleSimulationSpace::World}});
    RegisterEnum<ParticleShapeType>("ParticleShapeType", {{"Point", ParticleShapeType::Point},
                                                          {"Sphere", ParticleShapeType::Sphere},
                                                          {"Cone", ParticleShapeType::Cone}});
    Register<FloatRange>("FloatRange").Field("min", &FloatRange::Min).Field("max", &FloatRange::Max);
    Register<ColorRange>("ColorRange").Field("min", &ColorRange::Min).Field("max", &ColorRange::Max);
    Register<ParticleMainSettings>("ParticleMainSettings")
        .Field("duration", &ParticleMainSettings::Duration)
        .Field("looping", &ParticleMainSettings::Looping)
        .Field("startLifetime", &ParticleMainSettings::StartLifetime)
        .Field("startSpeed", &ParticleMainSettings::StartSpeed)
        .Field("startSize", &ParticleMainSettings::StartSize)
        .Field("startColor", &ParticleMainSettings::StartColor)
        .Field("gravityModifier", &ParticleMainSettings::GravityModifier)
        .Field("simulationSpace", &ParticleMainSettings::SimulationSpace)
        .Field("maxParticles", &ParticleMainSettings::MaxParticles)
        .Field("playOnAwake", &ParticleMainSettings::PlayOnAwake)
        .Field("useUnscaledTime", &ParticleMainSettings::UseUnscaledTime);
    Register<ParticleBurst>("ParticleBurst").Field("time", &ParticleBurst::Time).Field("count", &ParticleBurst::Count);
    Register<ParticleEmissionSettings>("ParticleEmissionSettings")
        .Field("enabled", &ParticleEmissionSettings::Enabled)
        .Field("rateOverTime", &ParticleEmissionSettings::RateOverTime)
        .Field("bursts", &ParticleEmissionSettings::Bursts);
    Register<ParticleShapeSettings>("ParticleShapeSettings")
        .Field("type", &ParticleShapeSettings::Type)
        .Field("radius", &ParticleShapeSettings::Radius)
        .Field("angle", &ParticleShapeSettings::Angle)
        .Field("emitFromShell", &ParticleShapeSettings::EmitFromShell);
    Register<ParticleSystem>("ParticleSystem")
        .Field("main", &ParticleSystem::Main)
        .Field("emission", &ParticleSystem::Emission)
        .Field("shape", &ParticleSystem::Shape);
});

namespace {

constexpr float TwoPi = 6.28318530717958647692f;
// A looping cycle shorter than this is taken as this long, so a zero duration cannot spin the
// emission loop for ever.
constexpr float ShortestLoop = 1e-3f;
// Cycles one step may run through at most; the rest of a huge step is dropped.
constexpr int MaxCyclesPerStep = 64;

// A uniform height plus a uniform angle spreads directions evenly over the sphere, with no
// crowding at the poles. A height of 0.6 leaves a circle of radius 0.8, and 0.36 + 0.64 makes the
// length 1.
Vec3 RandomDirection()
{
    const float z = CosmeticRandom::Range(-1.0f, 1.0f);
    const float angle = CosmeticRandom::Range(0.0f, TwoPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Start point and unit direction in the system's own space; Spawn turns both to world space when
// needed.
struct ShapeSample {
    Vec3 Position;
    Vec3 Direction;
};

ShapeSample SampleShape(const ParticleShapeSettings& shape)
{
    switch (shape.Type) {
    case ParticleShapeType::Point: return {Vec3(0.0f), axis::Forward};
    case ParticleShapeType::Sphere: {
        const Vec3 direction = RandomDirection();
        // The cube root spreads points evenly through the volume.
        const float distance = shape.EmitFromShell ? shape.Radius : shape.Radius * std::cbrt(CosmeticRandom::Value());
        return {direction * distance, direction};
    }
    // The square root evens out the disc, since half the radius covers a quarter of the area: a
    // draw of 0.25 gives fraction 0.5, which with Radius 1 and Angle 25 starts 0.5 out and leans
    // 12.5 degrees.
    case ParticleShapeType::Cone: {
        // Particles further out on the base disc lean further out, up to the cone's angle.
        const float fraction = std::sqrt(CosmeticRandom::Value());
        const float around = CosmeticRandom::Range(0.0f, TwoPi);
        const float tilt = glm::radians(shape.Angle) * fraction;
        const Vec3 radial(std::cos(around), std::sin(around), 0.0f);
        const Vec3 direction = std::sin(tilt) * radial + std::cos(tilt) * axis::Forward;
        return {radial * (shape.Radius * fraction), direction};
    }
    }
    return {Vec3(0.0f), axis::Forward};
}

} // namespace

float FloatRange::Evaluate() const
{
    return Min == Max ? Min : CosmeticRandom::Range(Min, Max);
}

Color ColorRange::Evaluate() const
{
    return Min == Max ? Min : glm::mix(Min, Max, CosmeticRandom::Value());
}

void ParticleSystem::Awake()
{
    EnsureCapacity();
}

void ParticleSystem::OnEnable()
{
    if (Main.PlayOnAwake) {
        Play();
    }
}

void ParticleSystem::OnDisable()
{
    Stop(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::Update()
{
    Simulate(Main.UseUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
}

void ParticleSystem::EnsureCapacity()
{
    const auto wanted = static_cast<std::size_t>(std::max(Main.MaxParticles, 0));
    // Storage only grows: lowering MaxParticles later frees nothing and removes no live particle.
    if (_particles.capacity() < wanted) {
        _particles.reserve(wanted);
    }
}

void ParticleSystem::Play()
{
    // A call during emission does not restart the clock; after Stop or a finished one-shot it
    // begins a new cycle and keeps particles still alive.
    if (_emitting) {
        return;
    }
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _rateDebt = 0.0;
    // Step intervals exclude their start, so bursts set at time 0 have to be fired here.
    FireBursts(0.0f, 0.0f, true);
    if (!Main.Looping && Main.Duration <= 0.0f) {
        _emitting = false;
    }
    StopWhenSpent();
}

void ParticleSystem::Stop(ParticleStopBehavior behavior)
{
    // Simulate does not look at _playing, so particles left alive by StopEmitting still age and
    // move.
    _emitting = false;
    _playing = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) {
        Clear();
    }
}

void ParticleSystem::Clear()
{
    _particles.clear();
    StopWhenSpent();
}

void ParticleSystem::Emit(int count)
{
    // Goes past the clock and Emission.Enabled, so it works on a stopped system too, but still
    // within MaxParticles.
    Spawn(count);
}

void ParticleSystem::Simulate(float seconds)
{
    if (seconds <= 0.0f) {
        return;
    }
    const Vec3 worldGravity(0.0f, -Gravity * Main.GravityModifier, 0.0f);
    // Local particles are stored in the object's axes, so world down is turned into them on each
    // step and gravity keeps its direction while the object rotates.
    const Vec3 gravity = Main.SimulationSpace == ParticleSimulationSpace::World
                             ? worldGravity
                             : GetTransform().InverseTransformDirection(worldGravity);
    // The index moves on only past a survivor, because the particle moved into a gap has not been
    // aged yet.
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.Age += seconds;
        if (p.Age >= p.Lifetime) {
            // Order carries no meaning, so the last particle fills the gap.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        p.Velocity += gravity * seconds;
        p.Position += p.Velocity * seconds;
        ++i;
    }
    if (_emitting) {
        AdvanceEmission(seconds);
    }
    StopWhenSpent();
}

void ParticleSystem::AdvanceEmission(float seconds)
{
    const float duration = Main.Looping ? std::max(Main.Duration, ShortestLoop) : Main.Duration;
    float remaining = seconds;
    // Looping with Duration 5, the clock at 4.9 and a step of 0.3, the first pass uses 0.1 and
    // ends the cycle, and the second runs 0.2 into the next one.
    for (int cycle = 0; cycle < MaxCyclesPerStep && remaining > 0.0f; ++cycle) {
        const float left = std::max(duration - _time, 0.0f);
        const bool reachesEnd = remaining >= left;
        const float step = reachesEnd ? left : remaining;
        const float from = _time;
        // Landing on the end exactly, whatever the rounding of the sum would say.
        _time = reachesEnd ? duration : _time + step;
        remaining -= step;
        if (Emission.Enabled && step > 0.0f) {
            // The debt carries fractions between steps: at rate 10, steps of 0.016 s add 0.16
            // each, so the seventh reaches 1.12, emits one and keeps 0.12.
            _rateDebt += static_cast<double>(std::max(Emission.RateOverTime, 0.0f)) * step;
            // A hair of slack so that a rate landing on a whole number by float steps emits it.
            const double whole = std::floor(_rateDebt + 1e-6);
            if (whole > 0.0) {
                // The slack can round 0.9999995 up to a whole particle, which would otherwise
                // leave the debt just below zero.
                _rateDebt = std::max(_rateDebt - whole, 0.0);
                Spawn(static_cast<int>(std::min(whole, 1e6)));
            }
            FireBursts(from, _time, false);
        }
        if (!reachesEnd) {
            break;
        }
        if (!Main.Looping) {
            _emitting = false;
            return;
        }
        _time = 0.0f;
        if (Emission.Enabled) {
            FireBursts(0.0f, 0.0f, true);
        }
    }
}

// Fires the bursts in (from, to], or [from, to] with includeStart, so adjoining steps share none:
// a burst at 0.5 fires in the step from 0.48 to 0.5 and not in the one starting at 0.5.
void ParticleSystem::FireBursts(float from, float to, bool includeStart)
{
    if (!Emission.Enabled) {
        return;
    }
    for (const ParticleBurst& burst : Emission.Bursts) {
        const bool afterStart = includeStart ? burst.Time >= from : burst.Time > from;
        if (afterStart && burst.Time <= to) {
            Spawn(burst.Count);
        }
    }
}

void ParticleSystem::Spawn(int count)
{
    const auto limit = static_cast<std::size_t>(std::max(Main.MaxParticles, 0));
    // The size test also keeps the subtraction below from wrapping when MaxParticles was lowered
    // under the live count.
    if (count <= 0 || _particles.size() >= limit) {
        return;
    }
    EnsureCapacity(); // only allocates when the limit was raised since the last time
    const std::size_t room = limit - _particles.size();
    const std::size_t n = std::min(static_cast<std::size_t>(count), room);
    const bool world = Main.SimulationSpace == ParticleSimulationSpace::World;
    Mat4 toWorld(1.0f);
    Quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    if (world) {
        toWorld = GetTransform().LocalToWorldMatrix();
        rotation = GetTransform().Rotation();
    }
    for (std::size_t i = 0; i < n; ++i) {
        Particle p;
        p.Lifetime = Main.StartLifetime.Evaluate();
        const float speed = Main.StartSpeed.Evaluate();
        p.Size = Main.StartSize.Evaluate();
        p.Tint = Main.StartColor.Evaluate();
        const ShapeSample from = SampleShape(Shape);
        // Skipped particles still count towards n, so fewer than n may be added.
        if (p.Lifetime <= 0.0f) {
            continue; // would never be seen
        }
        p.Position = world ? Vec3(toWorld * Vec4(from.Position, 1.0f)) : from.Position;
        // The direction is only rotated, so scale in the matrix shifts the start point but not the
        // speed.
        p.Velocity = (world ? rotation * from.Direction : from.Direction) * speed;
        _particles.push_back(p);
    }
}

void ParticleSystem::StopWhenSpent()
{
    if (_playing && !_emitting && _particles.empty()) {
        _playing = false;
    }
}

} // namespace eng
