/*
 * Picks the take of a group to play.
 */
#include "engine/audio/SoundGroup.h"

#include "engine/core/Random.h"

namespace eng {

const SoundVariation* PickVariation(const SoundGroup& group)
{
    if (group.empty()) {
        return nullptr;
    }
    if (group.size() == 1) {
        return &group.front();
    }
    // Relies on `Range` excluding its upper bound: three takes give 0 to 2.
    const int index = Random::Range(0, static_cast<int>(group.size()));
    return &group[static_cast<std::size_t>(index)];
}

} // namespace eng
