#pragma once
// Plays a character model's own clips when the model's animations call for them: an animation
// event named "playAudio01" ... "playAudio16" plays clip 0 ... 15 at the fixed point `camPos`.
// The character's presentation disables it on frozen shop previews, which keeps them silent.

#include "engine/fx/AnimationEventReceiver.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace sightrun {

class PlayPlayerSound final : public eng::AnimationEventReceiver {
public:
    /// Volume of clip i, 0 to 1; parallel to `myClips`.
    std::vector<float> myVolume{1.0f};
    /// Content paths of the clips, by index; an empty entry is a missing clip.
    std::vector<std::string> myClips;
    /// World point at which every clip is played.
    eng::Vec3 camPos{3.0f, 6.5f, -3.0f};

    /// Plays clip `index` once at `camPos`; nothing while disabled, for a missing clip, or for an
    /// index outside either array.
    void PlaySound(int index);

    /// Entry points for the model's animation events; `playAudioNN` plays clip NN - 1.
    void playAudio01() { PlaySound(0); }
    void playAudio02() { PlaySound(1); }
    void playAudio03() { PlaySound(2); }
    void playAudio04() { PlaySound(3); }
    void playAudio05() { PlaySound(4); }
    void playAudio06() { PlaySound(5); }
    void playAudio07() { PlaySound(6); }
    void playAudio08() { PlaySound(7); }
    void playAudio09() { PlaySound(8); }
    void playAudio10() { PlaySound(9); }
    void playAudio11() { PlaySound(10); }
    void playAudio12() { PlaySound(11); }
    void playAudio13() { PlaySound(12); }
    void playAudio14() { PlaySound(13); }
    void playAudio15() { PlaySound(14); }
    void playAudio16() { PlaySound(15); }

    /// How many `playAudioNN` entry points there are.
    static constexpr int EntryPointCount = 16;

    /// Registers "PlayPlayerSound" and its three fields with the content loader.
    static const eng::AutoRegister Registration;

protected:
    /// Routes the animation events "playAudio01" ... "playAudio16" to the entry points.
    void Awake() override;
};

} // namespace sightrun
