/*
 * Moves a row of blocks up and down as a travelling wave, one update per frame. `Play` resets the
 * heights, replaces the running routine and shows the substrate; the routine then loops for as
 * long as `_isActive` holds. `Stop` merely clears that flag, and smashing goes through the base,
 * which calls `Stop`, before the substrate is switched off.
 */
#include "gameplay/obstacles/ObstacleType4.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace sightrun {

const eng::AutoRegister ObstacleType4::Registration([] {
    eng::Register<ObstacleType4>("ObstacleType4")
        .Base<ObstacleGeneric>()
        .Field("substrate", &ObstacleType4::Substrate)
        .Field("blocks", &ObstacleType4::Blocks)
        .Field("minHeight", &ObstacleType4::MinHeight)
        .Field("maxHeight", &ObstacleType4::MaxHeight)
        .Field("waveMult", &ObstacleType4::WaveMult)
        .Field("phaseShiftSpeed", &ObstacleType4::PhaseShiftSpeed);
});

void ObstacleType4::Play()
{
    SetAllLevels(MinHeight);
    // One wave at a time: a second loop would fight the first with its own start time, and a
    // Stop followed by Play in the same frame would otherwise leave the old loop running.
    _updateBlocks.Stop();
    _updateBlocks = {};
    if (IsActiveAndEnabled()) {
        _updateBlocks = eng::StartRoutine(*this, UpdateBlocks());
    }
    if (Substrate) {
        Substrate->SetActive(true);
    }
}

void ObstacleType4::Stop()
{
    // The routine tests this flag when it next resumes and ends there, without moving the blocks
    // again.
    _isActive = false;
}

void ObstacleType4::Destroy()
{
    ObstacleGeneric::Destroy();
    if (Substrate) {
        Substrate->SetActive(false);
    }
}

void ObstacleType4::SetAllLevels(float newLevel)
{
    for (const eng::Ref<eng::Transform>& block : Blocks) {
        if (eng::Transform* t = block.Get()) {
            SetPosY(*t, newLevel);
        }
    }
}

void ObstacleType4::SetPosY(eng::Transform& t, float newY)
{
    const eng::Vec3& position = t.LocalPosition();
    t.SetLocalPosition(eng::Vec3(position.x, newY, position.z));
}

eng::Routine ObstacleType4::UpdateBlocks()
{
    // Set here and not in `Play`, so the flag stays untouched when an inactive obstacle starts no
    // routine.
    _isActive = true;
    const float startTime = eng::Random::Range(0.0f, 6.0f);
    // The random offset is in seconds and is scaled by the speed too: at speed 1 it shifts the
    // phase by up to 6 radians, a little under a full period.
    float phase = (eng::Time::TimeSinceStart() + startTime) * PhaseShiftSpeed;
    while (_isActive) {
        for (std::size_t i = 0; i < Blocks.size(); ++i) {
            eng::Transform* t = Blocks[i].Get();
            if (t == nullptr) {
                continue;
            }
            // The clamp flattens the negative half of the cosine to 0. With the default heights, a
            // cosine of 1 puts the block at 0.5, 0.5 puts it at 0, and -0.7 leaves it at -0.5.
            const float wave = std::clamp(std::cos(WaveMult * static_cast<float>(i) - phase), 0.0f, 1.0f);
            SetPosY(*t, MinHeight + wave * (MaxHeight - MinHeight));
        }
        phase = (eng::Time::TimeSinceStart() + startTime) * PhaseShiftSpeed;
        co_await eng::NextFrame{};
    }
}

} // namespace sightrun
