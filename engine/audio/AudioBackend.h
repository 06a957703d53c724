#pragma once
// Where sounds go: a device, or nowhere. `Audio` does the choosing and the volume arithmetic; a
// backend only plays what it is handed and applies the master volume to everything it outputs.

#include "engine/math/Math.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace eng {

/// One sound to start. The views are valid only during the call.
struct SoundPlay {
    /// The sound group it came from; empty for a clip played on its own.
    std::string_view Group;
    /// Content path of the WAV file ("sounds/Go.wav").
    std::string_view Clip;
    /// 0 to 1, after distance attenuation and before the master volume.
    float Volume = 1.0f;
    /// The world point it was played at; none for a sound without a place.
    std::optional<Vec3> Position;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    /// A short name for logs and tests: "silent" or "sdl".
    virtual std::string_view Name() const = 0;
    /// Starts `sound` once. Never fails loudly: a clip that cannot be played is skipped.
    virtual void Play(const SoundPlay& sound) = 0;
    /// Starts `music` repeating without a gap until `StopMusic`, on a channel of its own that the
    /// sounds of `Play` never take, replacing the music playing before.
    virtual void PlayMusic(const SoundPlay& music) = 0;
    /// Stops the music; nothing happens when none plays.
    virtual void StopMusic() = 0;
    /// Volume of all output, 0 to 1, sounds already playing included.
    virtual void SetMasterVolume(float volume) = 0;
    /// Loads `clip` ahead of its first play; false when it cannot be played.
    virtual bool Preload(std::string_view clip) = 0;
    /// How many distinct clips are held in memory; each is loaded once and shared by every play.
    virtual std::size_t LoadedClipCount() const = 0;
};

} // namespace eng
