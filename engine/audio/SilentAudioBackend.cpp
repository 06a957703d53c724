#include "engine/audio/SilentAudioBackend.h"

namespace eng {

void SilentAudioBackend::Play(const SoundPlay& sound)
{
    _played.push_back(
        {std::string(sound.Group), std::string(sound.Clip), sound.Volume * _masterVolume, sound.Position});
}

} // namespace eng
