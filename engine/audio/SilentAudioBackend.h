#pragma once
// The backend of tests and headless runs: outputs nothing and keeps a record of every sound it
// was asked to play, in order, and of the music playing.

#include "engine/audio/AudioBackend.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {

/// What was played, with the volume it would have been heard at (master volume included).
struct PlayedSound {
    std::string Group;
    std::string Clip;
    float Volume = 1.0f;
    std::optional<Vec3> Position;
};

class SilentAudioBackend : public AudioBackend {
public:
    std::string_view Name() const override { return "silent"; }
    void Play(const SoundPlay& sound) override;
    void PlayMusic(const SoundPlay& music) override;
    void StopMusic() override { _music.reset(); }
    void SetMasterVolume(float volume) override { _masterVolume = volume; }
    /// Holds no clip data, so every clip counts as playable.
    bool Preload(std::string_view /*clip*/) override { return true; }
    std::size_t LoadedClipCount() const override { return 0; }

    /// Every play since creation or the last `Clear`, oldest first.
    const std::vector<PlayedSound>& Played() const { return _played; }
    void Clear() { _played.clear(); }
    /// The music playing, at its own volume (it follows `MasterVolume` as it plays); none when no
    /// music plays.
    const std::optional<PlayedSound>& Music() const { return _music; }
    float MasterVolume() const { return _masterVolume; }

private:
    std::vector<PlayedSound> _played;
    std::optional<PlayedSound> _music;
    float _masterVolume = 1.0f;
};

} // namespace eng
