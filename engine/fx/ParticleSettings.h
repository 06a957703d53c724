#pragma once
// The settings of a particle system, as plain values: what content writes and code tweaks. They
// are read when the system needs them, so a change takes effect on the next particle emitted or
// the next frame. Content writes them with lower-case names ("startLifetime": {"min": 1,
// "max": 2}); a constant range has equal ends.

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace eng {

/// A value drawn uniformly between two ends for each particle; equal ends give a constant.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    FloatRange() = default;
    FloatRange(float constant) : Min(constant), Max(constant) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}

    /// A value between the ends, drawn from `eng::Random` (a constant draws nothing).
    float Evaluate() const;
};

/// A colour drawn between two ends (channel by channel, one draw) for each particle.
struct ColorRange {
    Color Min{1.0f};
    Color Max{1.0f};

    ColorRange() = default;
    ColorRange(const Color& constant) : Min(constant), Max(constant) {}
    ColorRange(const Color& min, const Color& max) : Min(min), Max(max) {}

    /// A colour between the ends, drawn from `eng::Random` (a constant draws nothing).
    Color Evaluate() const;
};

enum class ParticleSimulationSpace {
    Local, ///< particles live in the system's space and move with its object
    World, ///< particles are left behind where they were emitted
};

enum class ParticleShapeType {
    Point,  ///< from the system's origin, along its forward axis (+Z)
    Sphere, ///< from inside the sphere (or its surface), moving away from the centre
    Cone,   ///< from a disc facing +Z, spreading up to `Angle` degrees from +Z
};

enum class ParticleStopBehavior {
    StopEmitting,         ///< no new particles; live ones play out
    StopEmittingAndClear, ///< no new particles, and the live ones vanish at once
};

struct ParticleMainSettings {
    /// Seconds of one emission cycle.
    float Duration = 5.0f;
    /// Starts the next cycle when one ends; otherwise the system stops once its particles die.
    bool Looping = true;
    FloatRange StartLifetime{5.0f};
    /// Units per second along the emission direction.
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    ColorRange StartColor{Color(1.0f)};
    /// Multiple of standard gravity (9.81 units per second squared, down the world's Y).
    float GravityModifier = 0.0f;
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    /// Live particles at most; emission beyond it is dropped. Storage for all is made up front.
    std::int32_t MaxParticles = 1000;
    /// Plays each time the object is switched on.
    bool PlayOnAwake = true;
    /// Runs on real time, ignoring the time scale (interface effects).
    bool UseUnscaledTime = false;
};

/// `Count` particles at once when a cycle's clock passes `Time` seconds.
struct ParticleBurst {
    float Time = 0.0f;
    std::int32_t Count = 30;
};

struct ParticleEmissionSettings {
    /// Off: the system plays on but emits nothing by itself (`Emit` still works).
    bool Enabled = true;
    /// Particles per second while playing.
    float RateOverTime = 10.0f;
    std::vector<ParticleBurst> Bursts;
};

struct ParticleShapeSettings {
    ParticleShapeType Type = ParticleShapeType::Cone;
    /// Sphere radius, or the cone's base radius (0: from a point).
    float Radius = 1.0f;
    /// The cone's half angle in degrees.
    float Angle = 25.0f;
    /// Sphere: emit from the surface instead of the volume.
    bool EmitFromShell = false;
};

/// One live particle. Position and velocity are in the system's simulation space.
struct Particle {
    Vec3 Position{0.0f};
    Vec3 Velocity{0.0f};
    Color Tint{1.0f};
    float Size = 1.0f;
    /// Seconds since it was emitted.
    float Age = 0.0f;
    float Lifetime = 1.0f;
};

} // namespace eng
