/*
 * Slides two jaws apart and slams them together in step, after a delay. `Play` starts a wait
 * routine that ends in `PlayBody`, which resumes the two looping sequences or builds both anew;
 * `Stop` cancels the wait and pauses them. The jaws are handled as a pair throughout, since they
 * stay in step by being started together with the same timings.
 */
#include "gameplay/obstacles/ObstacleType2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace sightrun {

const eng::AutoRegister ObstacleType2::Registration([] {
    eng::Register<ObstacleType2>("ObstacleType2")
        .Base<ObstacleGeneric>()
        .Field("pt1", &ObstacleType2::Pt1)
        .Field("pt2", &ObstacleType2::Pt2)
        .Field("timeToRetract", &ObstacleType2::TimeToRetract)
        .Field("timeToWait", &ObstacleType2::TimeToWait)
        .Field("timeToSqueeze", &ObstacleType2::TimeToSqueeze)
        .Field("retractedDistance", &ObstacleType2::RetractedDistance)
        .Field("delay", &ObstacleType2::Delay);
});

void ObstacleType2::Play()
{
    // Cancelled before the activity test, so that repeated calls leave at most one wait that can
    // reach `PlayBody`.
    _delayCor.Stop();
    _delayCor = {};
    // A switched-off obstacle cannot run its wait; the next launch after it is back starts it.
    if (!IsActiveAndEnabled()) {
        return;
    }
    _delayCor = eng::StartRoutine(*this, DelayCor());
}

eng::Routine ObstacleType2::DelayCor()
{
    // Counts down frame by frame: a delay of 0.05 at 0.02 a frame takes three frames. Zero or less
    // skips the loop and goes straight to the jaws.
    float timer = Delay;
    while (timer > 0.0f) {
        timer -= eng::Time::DeltaTime();
        co_await eng::NextFrame{};
    }
    PlayBody();
}

void ObstacleType2::PlayBody()
{
    if (_sequence1.IsActive() && _sequence2.IsActive()) {
        _sequence1.Play();
        _sequence2.Play();
        return;
    }
    eng::Transform* jaw1 = Pt1.Get();
    eng::Transform* jaw2 = Pt2.Get();
    if (jaw1 == nullptr || jaw2 == nullptr) {
        return;
    }
    // A half-built pair would run out of step; start both afresh.
    _sequence1.Kill(false);
    _sequence2.Kill(false);
    _sequence1 = BuildJaw(*jaw1, RetractedDistance);
    _sequence2 = BuildJaw(*jaw2, -RetractedDistance);
}

eng::SequenceHandle ObstacleType2::BuildJaw(eng::Transform& jaw, float openX)
{
    eng::SequenceHandle sequence = eng::Tween::Sequence();
    // The three steps run one after another: 1 second to open, 0.5 to shut and 2 to wait make a
    // loop of 3.5 seconds. The wait comes last, so the jaw rests shut before the loop restarts.
    sequence.Append(eng::Tween::LocalMoveX(jaw, openX, TimeToRetract))
        .Append(eng::Tween::LocalMoveX(jaw, 0.0f, TimeToSqueeze).SetEase(eng::Ease::OutBounce))
        .AppendInterval(TimeToWait)
        .SetLoops(-1, eng::LoopType::Restart)
        .SetLink(Owner());
    return sequence;
}

void ObstacleType2::Stop()
{
    // The wait has to go as well as the motion, or it would run out later and start the jaws
    // again.
    _delayCor.Stop();
    _delayCor = {};
    _sequence1.Pause();
    _sequence2.Pause();
}

Reach ObstacleType2::SweptReach() const
{
    Reach reach;
    AddStillReach(reach, {Pt1.Get(), Pt2.Get()});
    const auto addJaw = [&](const eng::Transform* jaw, float openX) {
        if (jaw == nullptr) {
            return;
        }
        std::vector<eng::Vec3> corners;
        // The slide is straight and the bounce does not pass its target, so its end positions
        // bound it. The present x is added because the first opening starts from there, and a
        // restarted loop returns to it.
        for (const float x : {0.0f, openX, jaw->LocalPosition().x}) {
            const eng::Vec3 at(x, jaw->LocalPosition().y, jaw->LocalPosition().z);
            AddColliderCorners(GetTransform(), *jaw, at, jaw->LocalRotation(), corners);
        }
        if (!corners.empty()) {
            reach.push_back(ReachShape::BoxAround(corners));
        }
    };
    // Opposite signs, as in `PlayBody`: a distance of 1.5 opens the first jaw to 1.5 and the
    // second to -1.5.
    addJaw(Pt1.Get(), RetractedDistance);
    addJaw(Pt2.Get(), -RetractedDistance);
    return reach;
}

void ObstacleType2::OnDestroy()
{
    _sequence1.Kill(false);
    _sequence2.Kill(false);
}

} // namespace sightrun
