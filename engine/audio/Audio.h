#pragma once
// The engine's sound output, one static face for the whole program. It plays sound groups by name,
// single clips at world points and one looping music, and holds the master volume and the mute
// switch. Everything runs on the main thread.
//
// Start-up installs a backend (`SetBackend`); until then, and after `Reset`, the silent recording
// backend is in place, so tests and headless runs need no set-up. Groups come from sound-group
// assets handed to `AddGroups`.

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

#include <memory>
#include <string_view>

namespace eng {

class SilentAudioBackend;

class Audio {
public:
    /// Replaces the backend (null installs a new silent one) and preloads every known group's clips.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    /// The backend in use; never null.
    static AudioBackend& Backend();
    /// The backend when it is the silent recording one, else null; tests read what was played.
    static SilentAudioBackend* Recorder();

    /// Makes the groups of `bank` playable until `Reset`; on a name found in several banks the one
    /// added last wins. Variations whose clip is not a content path, or whose volume lies outside
    /// 0 to 1, are reported with the bank's file and path (the clip then never plays, the volume
    /// is clamped). Adding a bank again changes nothing.
    static void AddGroups(std::shared_ptr<const SoundBank> bank);
    /// Loads the sound-group asset at content path `path` through the asset database and adds
    /// its groups; false (logged by the database) when it cannot be loaded.
    static bool LoadGroups(std::string_view path);
    /// The playable group named `name` (exact match, case included), or null.
    static const SoundGroup* FindGroup(std::string_view name);

    /// Plays the group once at its variation's volume, the variation picked at random. An unknown
    /// or empty group plays nothing and logs a warning the first time its name is asked for.
    /// True when a sound was handed to the backend (also while muted).
    static bool PlayGroup(std::string_view name);
    /// Plays `clip` once at `position` (world space) with `volume` (0 to 1), fainter with the
    /// distance from the listener. An empty clip plays nothing; a clip that is not a content path
    /// plays nothing and is reported once.
    static bool PlayClipAtPoint(std::string_view clip, const Vec3& position, float volume = 1.0f);

    /// Plays a variation of the group (picked as `PlayGroup` does) over and over under every other
    /// sound until `StopMusic` or `Reset`, replacing the music playing before; a backend installed
    /// later takes it up. An unknown or empty group plays nothing, warned as `PlayGroup` does.
    /// The master volume and the mute switch apply to it as to every sound.
    static bool PlayMusic(std::string_view name);
    /// Stops the music.
    static void StopMusic();

    /// Volume of all output, clamped to 0 to 1; sounds already playing follow it.
    static void SetMasterVolume(float volume);
    static float MasterVolume();
    /// Silences all output without forgetting the master volume.
    static void SetMuted(bool muted);
    static bool Muted();

    /// Where the sounds played at points are heard from (the camera, usually).
    static void SetListenerPosition(const Vec3& position);
    static Vec3 ListenerPosition();
    /// Up to this distance a point sound plays at full volume; beyond it the volume falls as
    /// distance over distance (`rolloff / distance`).
    static void SetRolloffDistance(float distance);
    static float RolloffDistance();
    /// The share of volume a sound keeps at `distance` from the listener.
    static float Attenuation(float distance);

    /// Whether `clip` may be played: a relative path that stays inside the content folder.
    static bool IsContentPath(std::string_view clip);

    /// Back to the start-up state: a fresh silent backend, no groups, master volume 1, not muted,
    /// listener at the origin, default rolloff, no warnings remembered.
    static void Reset();

    /// Full volume up to this distance from the listener, in world units.
    static constexpr float DefaultRolloffDistance = 10.0f;
};

} // namespace eng
