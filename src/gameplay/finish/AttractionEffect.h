#pragma once
// A landmark's appearance effect: a four-step pulse of its uniform scale, then a scroll of its own
// material's main-texture offset up to `offset.y`. Timers count scaled time, so the finish slow
// motion stretches the effect.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/tween/SequenceHandle.h"
#include "gameplay/finish/AttractionGeneric.h"

namespace eng {
class AutoRegister;
class MeshRenderer;
} // namespace eng

namespace sightrun {

class AttractionEffect : public AttractionGeneric {
public:
    /// Texture scroll speed, in texture-offset units per second.
    float Speed = 0.1f;
    /// Target main-texture offset; only its y is used.
    eng::Vec2 Offset{0.0f, 0.07f};
    /// Uniform scale at rest and the first pulse step.
    float Scale1 = 33.0f;
    float Scale2 = 32.0f;
    float Scale3 = 35.0f;
    /// The last pulse step, kept afterwards.
    float Scale4 = 34.0f;
    /// Seconds to reach each pulse step.
    float Duration1 = 0.1f;
    float Duration2 = 0.1f;
    float Duration3 = 0.1f;
    float Duration4 = 0.1f;

    /// The mean of the four pulse scales; the finish camera scales its distance with it.
    float Scale() const { return (Scale1 + Scale2 + Scale3 + Scale4) * 0.25f; }
    /// Plays the pulse (restarting one still running); the texture scroll follows its end.
    void LaunchEffect() override;
    /// Whether the texture scroll is running.
    bool IsScrolling() const { return _scrollCor.IsRunning(); }

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    eng::Routine ScrollCor();

    eng::Ref<eng::MeshRenderer> _meshRenderer;
    eng::SequenceHandle _sequence;
    eng::RoutineHandle _scrollCor;
};

} // namespace sightrun
