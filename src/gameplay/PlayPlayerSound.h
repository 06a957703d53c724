#pragma once
// Plays a character model's own clips when the model's animations call for them: an animation
// event named "playAudio01" ... "playAudio16" plays clip 0 ... 15 at the fixed point `CamPos`.
// The character's presentation disables it on frozen shop previews, which keeps them silent.

#include "engine/fx/AnimationEventReceiver.h"
#include "engine/math/Math.h"

#include <string>
#include <vector>

namespace sightrun {

class PlayPlayerSound final : public eng::AnimationEventReceiver {
public:
    /// Volume of clip i, 0 to 1; parallel to `MyClips`.
    std::vector<float> MyVolume{1.0f};
    /// Content paths of the clips, by index; an empty entry is a missing clip.
    std::vector<std::string> MyClips;
    /// World point at which every clip is played.
    eng::Vec3 CamPos{3.0f, 6.5f, -3.0f};

    /// Plays clip `index` once at `CamPos`; nothing while disabled, for a missing clip, or for an
    /// index outside either array.
    void PlaySound(int index);

    /// `PlayAudioNN` plays clip NN - 1, as the model's animation event "playAudioNN" does.
    void PlayAudio01() { PlaySound(0); }
    void PlayAudio02() { PlaySound(1); }
    void PlayAudio03() { PlaySound(2); }
    void PlayAudio04() { PlaySound(3); }
    void PlayAudio05() { PlaySound(4); }
    void PlayAudio06() { PlaySound(5); }
    void PlayAudio07() { PlaySound(6); }
    void PlayAudio08() { PlaySound(7); }
    void PlayAudio09() { PlaySound(8); }
    void PlayAudio10() { PlaySound(9); }
    void PlayAudio11() { PlaySound(10); }
    void PlayAudio12() { PlaySound(11); }
    void PlayAudio13() { PlaySound(12); }
    void PlayAudio14() { PlaySound(13); }
    void PlayAudio15() { PlaySound(14); }
    void PlayAudio16() { PlaySound(15); }

    /// How many `PlayAudioNN` entry points (and animation events) there are.
    static constexpr int EntryPointCount = 16;

    static const eng::AutoRegister Registration;

protected:
    /// Routes the animation events "playAudio01" ... "playAudio16" to the entry points.
    void Awake() override;
};

} // namespace sightrun
