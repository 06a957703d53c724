/*
 * Turns a model's animation events into clips played at a fixed point, with both the events and
 * the direct entry points going through `PlaySound`.
 */
#include "gameplay/PlayPlayerSound.h"

#include "engine/audio/Audio.h"
#include "engine/data/TypeRegistry.h"

#include <fmt/format.h>

#include <cstddef>

namespace sightrun {

const eng::AutoRegister PlayPlayerSound::Registration([] {
    eng::Register<PlayPlayerSound>("PlayPlayerSound")
        .Field("myVolume", &PlayPlayerSound::MyVolume)
        .Field("myClips", &PlayPlayerSound::MyClips)
        .Field("camPos", &PlayPlayerSound::CamPos);
});

void PlayPlayerSound::Awake()
{
    for (int n = 1; n <= EntryPointCount; ++n) {
        // The two-digit format gives "playAudio01" for n = 1, which plays clip 0. `n` is captured
        // by value so each handler keeps its own number.
        On(fmt::format("playAudio{:02}", n), [this, n] { PlaySound(n - 1); });
    }
}

void PlayPlayerSound::PlaySound(int index)
{
    if (!Enabled() || MyClips.empty() || index < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    // Volumes are checked too: three clips with one volume leave only clip 0 playable.
    if (at >= MyClips.size() || at >= MyVolume.size() || MyClips[at].empty()) {
        return;
    }
    eng::Audio::PlayClipAtPoint(MyClips[at], CamPos, MyVolume[at]);
}

} // namespace sightrun
