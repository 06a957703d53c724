#pragma once
// The single entry point for the game's event sounds: one operation per event, each playing a
// named sound group once and letting the audio face pick the variation. Muting is global (the
// master volume, set from the player record), so every operation runs whether sound is on or not.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string_view>

namespace eng {
class AutoRegister;
}

namespace sightrun {

class AudioManager final : public eng::Component {
public:
    /// The manager created last; reads null once it is gone, and callers then skip their sound.
    static inline eng::Ref<AudioManager> Instance;

    /// The sound-group asset holding the seven groups, loaded when a manager is created.
    static constexpr std::string_view SoundGroupsPath = "assets/sounds/GameSounds";

    /// The runner was knocked out.
    void PlaySoundLevelFailed();
    /// The level is complete.
    void PlaySoundLevelComplete();
    /// The start cue (nothing in the game plays it today).
    void PlaySoundGo();
    /// God mode starts.
    void PlaySoundGodModeEnable();
    /// The suitcase pops open.
    void PlaySoundSuitcaseOpening();
    /// The music (nothing in the game plays it today).
    void PlaySoundMusic();
    /// The runner smashed an obstacle in god mode.
    void PlaySoundObstacleDestroy();

    /// Forgets the instance (tests, before each case).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
};

} // namespace sightrun
