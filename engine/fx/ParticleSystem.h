#pragma once
// A CPU particle system: emits particles from a shape, moves them under gravity and lets them age
// out. It steps in its component `Update` (the frame phase) by scaled frame time, unless its main
// settings ask for real time. Random draws come from `eng::Random`, so a seeded run repeats.
//
// Playing: `Play` starts a cycle of `Main.Duration` seconds (bursts at time 0 fire at once);
// a looping system starts cycle after cycle, a one-shot one stops emitting at the end of its cycle
// and stops playing once its last particle has died. `Stop` ends emission, optionally clearing
// the live particles. `Emit` adds particles at any time, playing or not; they live out their
// lifetime either way. Switching the object off stops the system and clears it; switching it on
// plays it again when `Main.PlayOnAwake` is set.
//
// Storage for `Main.MaxParticles` particles is made when the system wakes (and again only if
// the limit is raised), so a running system allocates nothing from frame to frame.
//
// Content: {"type": "ParticleSystem", "fields": {"main": {"duration": 1, "looping": false,
// "startLifetime": {"min": 0.5, "max": 1}, "startColor": {"min": [1, 1, 1], "max": [1, 1, 1]}},
// "emission": {"rateOverTime": 0, "bursts": [{"time": 0, "count": 20}]},
// "shape": {"type": "Sphere", "radius": 0.5}}}.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/fx/ParticleSettings.h"

#include <cstddef>
#include <span>
#include <vector>

namespace eng {

class ParticleSystem final : public Component {
public:
    /// Standard gravity, scaled by `Main.GravityModifier`.
    static constexpr float Gravity = 9.81f;

    ParticleMainSettings Main;
    ParticleEmissionSettings Emission;
    ParticleShapeSettings Shape;

    /// Starts emitting from the start of a cycle. Does nothing while already emitting.
    void Play();
    /// Stops emitting; with `StopEmittingAndClear` the live particles go too.
    void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle; playing and emission go on as they were.
    void Clear();
    /// Emits `count` particles now from the shape (fewer when the limit is reached).
    void Emit(int count);

    /// From `Play` until `Stop`, or until a one-shot system's cycle is over and its particles died.
    bool IsPlaying() const { return _playing; }
    /// Whether the system is still in a cycle that emits (even with emission switched off).
    bool IsEmitting() const { return _emitting; }
    /// Whether it holds particles or will make more by itself.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    std::size_t ParticleCount() const { return _particles.size(); }
    /// The live particles, in the simulation space (local to the object, or world).
    std::span<const Particle> Particles() const { return _particles; }
    /// Seconds into the current cycle.
    float PlaybackTime() const { return _time; }

    /// Advances the system by `seconds`: ages and moves the particles, then emits what the
    /// cycle's rate and bursts call for. The frame update calls it with the frame's time.
    void Simulate(float seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    static const AutoRegister Registration;

    void EnsureCapacity();
    /// Emits up to `count` particles from the shape at the object's current placement.
    void Spawn(int count);
    /// Fires the bursts whose time lies in (from, to]; with `includeStart`, in [from, to].
    void FireBursts(float from, float to, bool includeStart);
    void AdvanceEmission(float seconds);
    void StopWhenSpent();

    std::vector<Particle> _particles;
    float _time = 0.0f;
    double _rateDebt = 0.0;
    bool _playing = false;
    bool _emitting = false;
};

} // namespace eng
