#include "gameplay/PlayPlayerSound.h"

#include "engine/audio/Audio.h"

#include <fmt/format.h>

#include <cstddef>

namespace sightrun {

const eng::AutoRegister PlayPlayerSound::Registration([] {
    eng::Register<PlayPlayerSound>("PlayPlayerSound")
        .Field("myVolume", &PlayPlayerSound::myVolume)
        .Field("myClips", &PlayPlayerSound::myClips)
        .Field("camPos", &PlayPlayerSound::camPos);
});

void PlayPlayerSound::Awake()
{
    for (int n = 1; n <= EntryPointCount; ++n) {
        On(fmt::format("playAudio{:02}", n), [this, n] { PlaySound(n - 1); });
    }
}

void PlayPlayerSound::PlaySound(int index)
{
    if (!Enabled() || myClips.empty() || index < 0) {
        return;
    }
    const auto at = static_cast<std::size_t>(index);
    if (at >= myClips.size() || at >= myVolume.size() || myClips[at].empty()) {
        return;
    }
    eng::Audio::PlayClipAtPoint(myClips[at], camPos, myVolume[at]);
}

} // namespace sightrun
