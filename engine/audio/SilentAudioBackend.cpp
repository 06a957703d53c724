/*
 * Keeps what was played as owned text, since the views in a request end with the call.
 */
#include "engine/audio/SilentAudioBackend.h"

namespace eng {

namespace {

PlayedSound Heard(const SoundPlay& sound, float masterVolume)
{
    return {std::string(sound.Group), std::string(sound.Clip), sound.Volume * masterVolume, sound.Position};
}

} // namespace

void SilentAudioBackend::Play(const SoundPlay& sound)
{
    // The master volume is multiplied in now, so later changes leave earlier records alone.
    _played.push_back(Heard(sound, _masterVolume));
}

void SilentAudioBackend::PlayMusic(const SoundPlay& music)
{
    _music = Heard(music, 1.0f);
}

} // namespace eng
