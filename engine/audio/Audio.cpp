/*
 * Turns requests for named sounds, placed clips and music into calls on one replaceable backend.
 * The static methods share a single state object holding the backend, the banks, the music and the
 * volume and listener settings. A named request searches the banks, draws a variation, refuses
 * clips outside the content folder and hands the backend a clamped volume. Banks and music are
 * remembered here rather than in the backend, so backends and banks can arrive in either order and
 * a replacement picks up where the former one stopped.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

struct AudioState {
    std::unique_ptr<AudioBackend> backend = std::make_unique<SilentAudioBackend>();
    // Depends on being declared after `backend`: members are initialised in declaration order, so
    // the pointer read here is already set. It owns nothing and must be renewed whenever `backend`
    // changes.
    SilentAudioBackend* recorder = static_cast<SilentAudioBackend*>(backend.get());
    std::vector<std::shared_ptr<const SoundBank>> banks;
    // The transparent comparison lets a `string_view` be looked up without first building a
    // string.
    std::set<std::string, std::less<>> warnedGroups;
    std::set<std::string, std::less<>> warnedClips;
    float masterVolume = 1.0f;
    bool muted = false;
    Vec3 listener{0.0f};
    float rolloff = Audio::DefaultRolloffDistance;
    /// The music playing, kept so that a backend installed later plays it too.
    std::optional<std::pair<std::string, SoundVariation>> music;
};

AudioState& AudioStateInstance()
{
    // Built on first use, so code running during static initialisation can already reach it.
    static AudioState state;
    return state;
}

float Clamp01(float value)
{
    // NaN from bad content ends up silent rather than loud.
    if (!(value > 0.0f)) {
        return 0.0f;
    }
    return std::min(value, 1.0f);
}

void ApplyMasterVolume()
{
    AudioState& state = AudioStateInstance();
    // Muting sends 0 to the backend but leaves `masterVolume` alone, which is how unmuting finds
    // the old level again.
    state.backend->SetMasterVolume(state.muted ? 0.0f : state.masterVolume);
}

// Runs both when a bank is added and when a backend is installed, so clips reach the current
// backend whichever came first.
void PreloadBank(const SoundBank& bank)
{
    for (const auto& [name, group] : bank.Groups()) {
        for (const SoundVariation& variation : group) {
            if (Audio::IsContentPath(variation.Clip)) {
                AudioStateInstance().backend->Preload(variation.Clip);
            }
        }
    }
}

/// Reports the variations of `bank` that cannot play as written, naming the file and JSON path.
void CheckBank(const SoundBank& bank)
{
    const std::string file = bank.Path().empty() ? std::string("sound bank made in code") : bank.Path() + ".json";
    for (const auto& [name, group] : bank.Groups()) {
        for (std::size_t i = 0; i < group.size(); ++i) {
            const SoundVariation& variation = group[i];
            if (!Audio::IsContentPath(variation.Clip)) {
                Log::Error("{}: /fields/groups/{}/{}/clip: \"{}\" is not a path inside the content folder; it never "
                           "plays",
                           file, name, i, variation.Clip);
            }
            // Written as a negated range test so that NaN, which fails both comparisons, is
            // reported too. The bank itself is not changed; the clamping happens at each play.
            if (!(variation.Volume >= 0.0f && variation.Volume <= 1.0f)) {
                Log::Error("{}: /fields/groups/{}/{}/volume: {} is outside 0 to 1; clamped", file, name, i,
                           variation.Volume);
            }
        }
    }
}

/// Warns once per name and run (until `Reset`), so a sound asked for every frame does not flood
/// the log.
bool FirstTime(std::set<std::string, std::less<>>& warned, std::string_view name)
{
    if (warned.find(name) != warned.end()) {
        return false;
    }
    // The name is copied into the set, because the caller's view may not outlive the call.
    warned.emplace(name);
    return true;
}

void WarnGroup(std::string_view name, std::string_view reason)
{
    if (FirstTime(AudioStateInstance().warnedGroups, name)) {
        Log::Warning("Audio: sound group '{}' {}; nothing plays", name, reason);
    }
}

/// A variation of the group named `name` that can be played, or null (warned about once).
const SoundVariation* PickPlayable(std::string_view name)
{
    const SoundGroup* group = Audio::FindGroup(name);
    if (group == nullptr) {
        WarnGroup(name, "is not configured");
        return nullptr;
    }
    const SoundVariation* variation = PickVariation(*group);
    if (variation == nullptr) {
        WarnGroup(name, "has no variations");
        return nullptr;
    }
    if (!Audio::IsContentPath(variation->Clip)) {
        return nullptr; // reported when its bank was added
    }
    return variation;
}

void StartMusic()
{
    const auto& music = AudioStateInstance().music;
    if (music) {
        const auto& [name, variation] = *music;
        // The views point into the stored music, which stays in place for the whole call.
        AudioStateInstance().backend->PlayMusic({name, variation.Clip, Clamp01(variation.Volume), std::nullopt});
    }
}

} // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend)
{
    AudioState& state = AudioStateInstance();
    if (!backend) {
        backend = std::make_unique<SilentAudioBackend>();
    }
    state.backend = std::move(backend);
    // A checked cast is needed because the caller may pass either kind; opening the SDL backend,
    // for instance, can hand back a silent one.
    state.recorder = dynamic_cast<SilentAudioBackend*>(state.backend.get());
    // The new backend knows nothing of earlier settings. The volume goes in before the music
    // starts, so music resumed while muted is silent from its first sample.
    ApplyMasterVolume();
    for (const auto& bank : state.banks) {
        PreloadBank(*bank);
    }
    StartMusic();
}

AudioBackend& Audio::Backend()
{
    return *AudioStateInstance().backend;
}

SilentAudioBackend* Audio::Recorder()
{
    return AudioStateInstance().recorder;
}

void Audio::AddGroups(std::shared_ptr<const SoundBank> bank)
{
    auto& banks = AudioStateInstance().banks;
    // Banks are compared by pointer, so a second object with the same content counts as new.
    // Returning early also keeps the bank's errors from being logged twice and leaves its place in
    // the search order unchanged.
    if (!bank || std::find(banks.begin(), banks.end(), bank) != banks.end()) {
        return;
    }
    CheckBank(*bank);
    PreloadBank(*bank);
    banks.push_back(std::move(bank));
}

bool Audio::LoadGroups(std::string_view path)
{
    std::shared_ptr<SoundBank> bank = AssetDatabase::Load<SoundBank>(path);
    if (!bank) {
        return false;
    }
    AddGroups(std::move(bank));
    return true;
}

const SoundGroup* Audio::FindGroup(std::string_view name)
{
    const auto& banks = AudioStateInstance().banks;
    // Searched from newest to oldest, so a later bank overrides single groups of an earlier one
    // while its other groups stay reachable.
    for (auto it = banks.rbegin(); it != banks.rend(); ++it) {
        if (const SoundGroup* group = (*it)->FindGroup(name)) {
            return group;
        }
    }
    return nullptr;
}

bool Audio::PlayGroup(std::string_view name)
{
    const SoundVariation* variation = PickPlayable(name);
    if (variation == nullptr) {
        return false;
    }
    AudioStateInstance().backend->Play({name, variation->Clip, Clamp01(variation->Volume), std::nullopt});
    return true;
}

bool Audio::PlayClipAtPoint(std::string_view clip, const Vec3& position, float volume)
{
    if (clip.empty()) {
        return false;
    }
    if (!IsContentPath(clip)) {
        if (FirstTime(AudioStateInstance().warnedClips, clip)) {
            Log::Warning("Audio: clip \"{}\" is not a path inside the content folder; nothing plays", clip);
        }
        return false;
    }
    // The distance is taken once, at the start. With rolloff 10, a clip at distance 25 and volume
    // 0.5 is handed over at 0.5 * 0.4 = 0.2, and later listener moves do not change that.
    const float distance = glm::length(position - AudioStateInstance().listener);
    AudioStateInstance().backend->Play({{}, clip, Clamp01(volume) * Attenuation(distance), position});
    return true;
}

bool Audio::PlayMusic(std::string_view name)
{
    const SoundVariation* variation = PickPlayable(name);
    if (variation == nullptr) {
        return false;
    }
    // The chosen variation is stored, not just the name, so a backend installed later continues
    // with the same take instead of drawing again. A failed request returns earlier and leaves the
    // current music playing.
    AudioStateInstance().music.emplace(std::string(name), *variation);
    StartMusic();
    return true;
}

void Audio::StopMusic()
{
    // Forgetting the music as well keeps the next `SetBackend` from starting it again.
    AudioStateInstance().music.reset();
    AudioStateInstance().backend->StopMusic();
}

void Audio::SetMasterVolume(float volume)
{
    AudioStateInstance().masterVolume = Clamp01(volume);
    ApplyMasterVolume();
}

float Audio::MasterVolume()
{
    return AudioStateInstance().masterVolume;
}

void Audio::SetMuted(bool muted)
{
    AudioStateInstance().muted = muted;
    ApplyMasterVolume();
}

bool Audio::Muted()
{
    return AudioStateInstance().muted;
}

void Audio::SetListenerPosition(const Vec3& position)
{
    AudioStateInstance().listener = position;
}

Vec3 Audio::ListenerPosition()
{
    return AudioStateInstance().listener;
}

void Audio::SetRolloffDistance(float distance)
{
    // A negative distance becomes 0, which keeps `Attenuation` from returning a negative share.
    AudioStateInstance().rolloff = std::max(distance, 0.0f);
}

float Audio::RolloffDistance()
{
    return AudioStateInstance().rolloff;
}

float Audio::Attenuation(float distance)
{
    const float rolloff = AudioStateInstance().rolloff;
    // Also covers rolloff 0 at distance 0, which would otherwise divide zero by zero. A NaN
    // distance lands here as well and gives full volume.
    if (!(distance > rolloff)) {
        return 1.0f;
    }
    return rolloff / distance;
}

bool Audio::IsContentPath(std::string_view clip)
{
    // The same rule as content paths of the loader: relative, forward slashes, never climbing out.
    if (clip.empty() || clip.front() == '/' || clip.find('\\') != std::string_view::npos ||
        clip.find(':') != std::string_view::npos) {
        return false;
    }
    while (!clip.empty()) {
        const std::size_t slash = clip.find('/');
        // Whole segments are compared: "sounds/../Go.wav" is refused, though it would stay inside,
        // while "sounds/Go..wav" passes.
        if (clip.substr(0, slash) == "..") {
            return false;
        }
        clip = slash == std::string_view::npos ? std::string_view{} : clip.substr(slash + 1);
    }
    return true;
}

void Audio::Reset()
{
    AudioState& state = AudioStateInstance();
    // The backend goes first so a device backend closes before anything else is cleared.
    state.backend = std::make_unique<SilentAudioBackend>();
    // No volume needs to be sent, since a new silent backend starts at master volume 1, the value
    // restored below.
    state.recorder = static_cast<SilentAudioBackend*>(state.backend.get());
    state.banks.clear();
    state.warnedGroups.clear();
    state.warnedClips.clear();
    state.masterVolume = 1.0f;
    state.muted = false;
    state.listener = Vec3{0.0f};
    state.rolloff = DefaultRolloffDistance;
    state.music.reset();
}

} // namespace eng
