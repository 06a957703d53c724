#include "gameplay/obstacles/ObstacleType2.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace sightrun {

const eng::AutoRegister ObstacleType2::Registration([] {
    eng::Register<ObstacleType2>("ObstacleType2")
        .Base<ObstacleGeneric>()
        .Field("pt1", &ObstacleType2::pt1)
        .Field("pt2", &ObstacleType2::pt2)
        .Field("timeToRetract", &ObstacleType2::timeToRetract)
        .Field("timeToWait", &ObstacleType2::timeToWait)
        .Field("timeToSqueeze", &ObstacleType2::timeToSqueeze)
        .Field("retractedDistance", &ObstacleType2::retractedDistance)
        .Field("delay", &ObstacleType2::delay);
});

void ObstacleType2::Play()
{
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
    float timer = delay;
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
    eng::Transform* jaw1 = pt1.Get();
    eng::Transform* jaw2 = pt2.Get();
    if (jaw1 == nullptr || jaw2 == nullptr) {
        return;
    }
    // A half-built pair would run out of step; start both afresh.
    _sequence1.Kill(false);
    _sequence2.Kill(false);
    _sequence1 = BuildJaw(*jaw1, retractedDistance);
    _sequence2 = BuildJaw(*jaw2, -retractedDistance);
}

eng::SequenceHandle ObstacleType2::BuildJaw(eng::Transform& jaw, float openX)
{
    eng::SequenceHandle sequence = eng::Tween::Sequence();
    sequence.Append(eng::Tween::LocalMoveX(jaw, openX, timeToRetract))
        .Append(eng::Tween::LocalMoveX(jaw, 0.0f, timeToSqueeze).SetEase(eng::Ease::OutBounce))
        .AppendInterval(timeToWait)
        .SetLoops(-1, eng::LoopType::Restart)
        .SetLink(Owner());
    return sequence;
}

void ObstacleType2::Stop()
{
    _delayCor.Stop();
    _delayCor = {};
    _sequence1.Pause();
    _sequence2.Pause();
}

void ObstacleType2::OnDestroy()
{
    _sequence1.Kill(false);
    _sequence2.Kill(false);
}

} // namespace sightrun
