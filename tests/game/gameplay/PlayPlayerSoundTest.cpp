// A character model's own clips: the sixteen entry points map to clips 0 to 15, missing clips and
// indexes outside either array play nothing, and a disabled component stays silent.

#include "gameplay/PlayPlayerSound.h"

#include "tests/game/GameFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneObject.h"

#include <fmt/format.h>

#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using EntryPoint = void (PlayPlayerSound::*)();

// The order matters, because tests derive the expected clip from the position in this table. If
// EntryPointCount grew without new rows, the remaining entries would be null member pointers and
// calling one would be undefined.
const EntryPoint EntryPoints[PlayPlayerSound::EntryPointCount] = {
    &PlayPlayerSound::PlayAudio01, &PlayPlayerSound::PlayAudio02, &PlayPlayerSound::PlayAudio03,
    &PlayPlayerSound::PlayAudio04, &PlayPlayerSound::PlayAudio05, &PlayPlayerSound::PlayAudio06,
    &PlayPlayerSound::PlayAudio07, &PlayPlayerSound::PlayAudio08, &PlayPlayerSound::PlayAudio09,
    &PlayPlayerSound::PlayAudio10, &PlayPlayerSound::PlayAudio11, &PlayPlayerSound::PlayAudio12,
    &PlayPlayerSound::PlayAudio13, &PlayPlayerSound::PlayAudio14, &PlayPlayerSound::PlayAudio15,
    &PlayPlayerSound::PlayAudio16,
};

class PlayPlayerSoundTest : public GameFixture {
protected:
    PlayPlayerSound& CreateModel() { return GameScene->CreateObject("Model").AddComponent<PlayPlayerSound>(); }

    /// A model with sixteen clips "sounds/ClipN.wav", clip i at volume (i + 1) / 20.
    PlayPlayerSound& CreateFullModel()
    {
        // Both arrays are emptied first, since a new component already holds one default volume.
        // Appending to it would shift every volume by one index. The sixteen volumes run from 0.05
        // to 0.8 and all differ, so a wrong index shows up in the volume too.
        PlayPlayerSound& model = CreateModel();
        model.MyClips.clear();
        model.MyVolume.clear();
        for (int i = 0; i < PlayPlayerSound::EntryPointCount; ++i) {
            model.MyClips.push_back(fmt::format("sounds/Clip{}.wav", i));
            model.MyVolume.push_back(static_cast<float>(i + 1) / 20.0f);
        }
        return model;
    }

    const std::vector<eng::PlayedSound>& Played() const { return eng::Audio::Recorder()->Played(); }
};

TEST_F(PlayPlayerSoundTest, OneClipWithTheDefaultVolumePlaysFromTheFirstEntryOnly)
{
    PlayPlayerSound& model = CreateModel();
    model.MyClips = {"sounds/Go.wav"};

    // The second entry asks for index 1, which lies outside both one-element arrays.
    model.PlayAudio02();
    EXPECT_TRUE(Played().empty());

    model.PlayAudio01();
    ASSERT_EQ(Played().size(), 1u);
    EXPECT_EQ(Played()[0].Clip, "sounds/Go.wav");
    // A clip played directly belongs to no sound group, so the recorded group name is empty.
    EXPECT_TRUE(Played()[0].Group.empty());
    EXPECT_FLOAT_EQ(Played()[0].Volume, 1.0f); // the default point lies inside full-volume range
    // The position is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(Played()[0].Position.has_value());
    EXPECT_EQ(*Played()[0].Position, eng::Vec3(3.0f, 6.5f, -3.0f));
}

TEST_F(PlayPlayerSoundTest, EntryNumberNPlaysClipNMinusOneAtItsVolume)
{
    PlayPlayerSound& model = CreateFullModel();
    // Differs from the default point, so a match below proves that the field is used.
    model.CamPos = eng::Vec3(1.0f, 2.0f, 0.0f);
    int n = 0;
    for (EntryPoint entry : EntryPoints) {
        ++n;
        // Clearing per entry keeps the record at index 0 and makes a double play visible.
        eng::Audio::Recorder()->Clear();
        (model.*entry)();
        ASSERT_EQ(Played().size(), 1u) << n;
        EXPECT_EQ(Played()[0].Clip, fmt::format("sounds/Clip{}.wav", n - 1));
        EXPECT_FLOAT_EQ(Played()[0].Volume, static_cast<float>(n) / 20.0f);
        EXPECT_EQ(*Played()[0].Position, model.CamPos);
    }
}

// Event names start with a lower-case letter, unlike the C++ methods. Calling 16 before 01 shows
// that the name picks the clip, not the order of calls, and an unknown name makes Invoke return
// false.
TEST_F(PlayPlayerSoundTest, AnimationEventsReachTheEntryPointsOfTheSameName)
{
    PlayPlayerSound& model = CreateFullModel();
    EXPECT_TRUE(model.Invoke("playAudio16"));
    EXPECT_TRUE(model.Invoke("playAudio01"));
    ASSERT_EQ(Played().size(), 2u);
    EXPECT_EQ(Played()[0].Clip, "sounds/Clip15.wav");
    EXPECT_EQ(Played()[1].Clip, "sounds/Clip0.wav");
    EXPECT_FALSE(model.Invoke("playAudio17"));
}

TEST_F(PlayPlayerSoundTest, MissingClipsAndIndexesOutsideEitherArrayPlayNothing)
{
    PlayPlayerSound& model = CreateModel();
    model.MyClips = {"sounds/Go.wav", "", "sounds/Music.wav"};
    model.MyVolume = {1.0f, 1.0f}; // no volume for clip 2
    // -1 is below the range, 1 has an empty clip name, 2 has a clip but no volume, and 3 and 1000
    // are past the end of both arrays.
    for (int index : {-1, 1, 2, 3, 1000}) {
        model.PlaySound(index);
    }
    EXPECT_TRUE(Played().empty());

    // The volumes remain, so index 0 is now outside the clip array only, and that alone must be
    // enough to stay silent.
    model.MyClips.clear();
    model.PlaySound(0);
    EXPECT_TRUE(Played().empty());
}

TEST_F(PlayPlayerSoundTest, DisabledComponentIgnoresEveryEntryPoint)
{
    PlayPlayerSound& model = CreateFullModel();
    model.SetEnabled(false);
    for (EntryPoint entry : EntryPoints) {
        (model.*entry)();
    }
    // The direct call has to respect the switch as well, not just the numbered entries.
    model.PlaySound(0);
    EXPECT_TRUE(Played().empty());

    // Playing again with the same clips shows that the silence came from the switch and that
    // nothing was lost while disabled.
    model.SetEnabled(true); // back in play
    model.PlayAudio03();
    EXPECT_EQ(Played().size(), 1u);
}

} // namespace
} // namespace sightrun::test
