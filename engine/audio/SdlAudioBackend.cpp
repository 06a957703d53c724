#include "engine/audio/SdlAudioBackend.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace eng {
namespace {

/// Enough for a burst of obstacle crashes and a character's clips.
constexpr int SoundChannelCount = 16;
/// The music's own channel, first of all; the sounds' channels follow it under their own tag, so
/// a burst of sounds never takes the music's place.
constexpr int MusicChannel = 0;
constexpr int SoundTag = 1;

class SdlAudioBackend final : public AudioBackend {
public:
    explicit SdlAudioBackend(std::filesystem::path contentRoot) : _contentRoot(std::move(contentRoot)) {}

    ~SdlAudioBackend() override
    {
        // At program exit SDL may already have been shut down by someone else; then its device and
        // our chunks are gone with it and there is nothing left to close.
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
            return;
        }
        Mix_HaltChannel(-1);
        for (auto& [path, chunk] : _clips) {
            if (chunk != nullptr) {
                Mix_FreeChunk(chunk);
            }
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    std::string_view Name() const override { return "sdl"; }

    void Play(const SoundPlay& sound) override
    {
        if (!(sound.Volume > 0.0f)) {
            return; // inaudible: keep the channel free
        }
        Mix_Chunk* chunk = Load(sound.Clip);
        if (chunk == nullptr) {
            return;
        }
        // The volume is set on a free channel before it starts, so no sample plays at the volume
        // the channel had before.
        const int channel = Mix_GroupAvailable(SoundTag);
        if (channel < 0) {
            Log::Debug("Audio: every channel is busy; '{}' is dropped", sound.Clip);
            return;
        }
        Mix_Volume(channel, ToMixVolume(sound.Volume));
        Mix_PlayChannel(channel, chunk, 0);
    }

    void PlayMusic(const SoundPlay& music) override
    {
        Mix_HaltChannel(MusicChannel);
        Mix_Chunk* chunk = Load(music.Clip);
        if (chunk == nullptr) {
            return;
        }
        Mix_Volume(MusicChannel, ToMixVolume(music.Volume));
        // Loops of -1 repeat the chunk without end; the mixer joins the repeats sample to sample.
        Mix_PlayChannel(MusicChannel, chunk, -1);
    }

    void StopMusic() override { Mix_HaltChannel(MusicChannel); }

    // The mixer's master volume scales every channel as it mixes, the music's included.
    void SetMasterVolume(float volume) override { Mix_MasterVolume(ToMixVolume(volume)); }

    bool Preload(std::string_view clip) override { return Load(clip) != nullptr; }

    std::size_t LoadedClipCount() const override
    {
        return static_cast<std::size_t>(
            std::count_if(_clips.begin(), _clips.end(), [](const auto& entry) { return entry.second != nullptr; }));
    }

private:
    static int ToMixVolume(float volume)
    {
        return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    /// The clip's chunk, read from disk on first use. A clip that fails is remembered as missing so
    /// it is reported once, not on every play.
    Mix_Chunk* Load(std::string_view clip)
    {
        if (auto it = _clips.find(clip); it != _clips.end()) {
            return it->second;
        }
        const std::filesystem::path file = _contentRoot / std::filesystem::path(clip);
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (chunk == nullptr) {
            Log::Warning("Audio: cannot load clip '{}' ({}); it stays silent", clip, Mix_GetError());
        }
        _clips.emplace(std::string(clip), chunk);
        return chunk;
    }

    std::filesystem::path _contentRoot;
    std::map<std::string, Mix_Chunk*, std::less<>> _clips;
};

} // namespace

std::unique_ptr<AudioBackend> OpenSdlAudioBackend(const std::filesystem::path& contentRoot)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio: no audio device ({}); sounds are silent", SDL_GetError());
        return std::make_unique<SilentAudioBackend>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning("Audio: no audio device ({}); sounds are silent", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudioBackend>();
    }
    Mix_AllocateChannels(SoundChannelCount + 1);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(MusicChannel + 1, SoundChannelCount, SoundTag);
    return std::make_unique<SdlAudioBackend>(contentRoot);
}

} // namespace eng
