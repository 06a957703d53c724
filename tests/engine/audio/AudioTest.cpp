/*
 * Checks the static audio interface by what reaches a recording backend that makes no sound. A
 * test fills a sound bank in code, adds it, plays by group name or clip path, and then reads the
 * recorded clips, volumes and positions. Because the interface's state is shared by the whole
 * process, the fixture resets it around each test and collects logged warnings and errors in a
 * list. Music is recorded apart from one-off sounds, and its master volume is applied by the
 * backend.
 */
#include "tests/engine/audio/AudioTestSupport.h"

#include <cmath>
#include <map>
#include <memory>

namespace eng::test {
namespace {

class AudioTest : public AudioFixture {};

TEST_F(AudioTest, GroupPlayRecordsOneVariationAtItsVolumeTimesMaster)
{
    Audio::AddGroups(BankOf("Obstacle_Destroy", {{"sounds/A.wav", 0.8f}, {"sounds/B.wav", 0.4f}}));
    Audio::SetMasterVolume(0.5f);

    ASSERT_TRUE(Audio::PlayGroup("Obstacle_Destroy"));

    ASSERT_EQ(Recorder().Played().size(), 1u);
    const PlayedSound& played = Recorder().Played().front();
    EXPECT_EQ(played.Group, "Obstacle_Destroy");
    // Either variation may be picked, so the expected volume is looked up by the clip that played:
    // 0.8 x 0.5 = 0.4 for A, 0.4 x 0.5 = 0.2 for B. The ASSERT comes first because `at` throws on
    // an unknown clip.
    const std::map<std::string, float> volumes{{"sounds/A.wav", 0.8f}, {"sounds/B.wav", 0.4f}};
    ASSERT_TRUE(volumes.count(played.Clip)) << played.Clip;
    EXPECT_FLOAT_EQ(played.Volume, volumes.at(played.Clip) * 0.5f);
    EXPECT_FALSE(played.Position.has_value());
}

TEST_F(AudioTest, RandomChoiceCoversEveryVariation)
{
    Audio::AddGroups(BankOf("Crash", {{"sounds/1.wav", 1.0f}, {"sounds/2.wav", 1.0f}, {"sounds/3.wav", 1.0f}}));
    // The fixed seed makes the counts the same in each run, so the loose limit below can't fail by
    // chance.
    Random::Seed(42u);

    constexpr int Plays = 300;
    for (int i = 0; i < Plays; ++i) {
        Audio::PlayGroup("Crash");
    }

    std::map<std::string, int> counts;
    for (const PlayedSound& played : Recorder().Played()) {
        ++counts[played.Clip];
    }
    // The map gains an entry when a clip is first counted, so a size of 3 means each variation
    // played at least once. The limit in the loop is 300 / 6 = 50, half of a fair share.
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [clip, count] : counts) {
        // A fair pick gives about 100 each; far fewer means one take is starved.
        EXPECT_GT(count, Plays / 6) << clip;
    }
}

// With one variation there is nothing to choose, so no random number may be drawn. Otherwise
// adding or removing a sound would shift every later random result for the same seed. The test
// notes the first value after seed 7, seeds again, plays, and expects that same value.
TEST_F(AudioTest, SingleVariationGroupLeavesTheRandomSequenceAlone)
{
    Audio::AddGroups(BankOf("Go", {{"sounds/Go.wav", 1.0f}}));

    Random::Seed(7u);
    const float expected = Random::Value();
    Random::Seed(7u);
    Audio::PlayGroup("Go");

    EXPECT_EQ(Random::Value(), expected);
}

TEST_F(AudioTest, UnknownOrEmptyGroupPlaysNothingAndWarnsOncePerName)
{
    auto bank = BankOf("Go", {{"sounds/Go.wav", 1.0f}});
    // A group that exists but has no variations, as opposed to a name that no bank holds.
    bank->SetGroup("Silent", {});
    Audio::AddGroups(bank);

    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(Audio::PlayGroup("Missing"));
        EXPECT_FALSE(Audio::PlayGroup("go")); // names match case included
        EXPECT_FALSE(Audio::PlayGroup("Silent"));
    }

    EXPECT_TRUE(Recorder().Played().empty());
    EXPECT_EQ(ProblemsWith("'Missing'"), 1u);
    EXPECT_EQ(ProblemsWith("'go'"), 1u);
    EXPECT_EQ(ProblemsWith("'Silent'"), 1u);
    // Nine failed plays leave three lines, one for each name. The total also shows that nothing
    // else was logged.
    EXPECT_EQ(Problems.size(), 3u);
}

// Adding the first bank a second time must not move it to the end of the order. If it did, it
// would win over the second bank and Base.wav would play.
TEST_F(AudioTest, BankAddedLastWinsAndAddingOneAgainChangesNothing)
{
    auto base = BankOf("Go", {{"sounds/Base.wav", 1.0f}});
    auto over = BankOf("Go", {{"sounds/Over.wav", 1.0f}});
    Audio::AddGroups(base);
    Audio::AddGroups(over);
    Audio::AddGroups(base);

    Audio::PlayGroup("Go");

    ASSERT_EQ(Recorder().Played().size(), 1u);
    EXPECT_EQ(Recorder().Played()[0].Clip, "sounds/Over.wav");
}

TEST_F(AudioTest, ClipsOutsideTheContentFolderNeverPlay)
{
    auto bank = BankOf("Bad", {{"../secret.wav", 1.0f}, {"/etc/passwd", 1.0f}});
    bank->SetGroup("Loud", {{"sounds/Loud.wav", 1.5f}});
    // Set before the bank is added, because the faults are reported while adding and the messages
    // name the bank's file. The number in the message is the variation's place in its group,
    // counted from 0.
    bank->SetPath("assets/sounds/Test");
    Audio::AddGroups(bank);

    EXPECT_EQ(ProblemsWith("assets/sounds/Test.json: /fields/groups/Bad/0/clip"), 1u);
    EXPECT_EQ(ProblemsWith("assets/sounds/Test.json: /fields/groups/Bad/1/clip"), 1u);
    EXPECT_EQ(ProblemsWith("assets/sounds/Test.json: /fields/groups/Loud/0/volume"), 1u);
    // Repeated to show that the refusal lasts and that the bad path is logged once, not on each
    // call. That path starts inside the sounds folder and then climbs out of it.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Audio::PlayGroup("Bad"));
        EXPECT_FALSE(Audio::PlayClipAtPoint("sounds/../../x.wav", Vec3{0.0f}));
    }
    EXPECT_EQ(ProblemsWith("sounds/../../x.wav"), 1u);

    // A volume above 1 is reported but doesn't rule the clip out: 1.5 is lowered to 1 and the
    // sound plays. Both clips of the other group were refused, so it had nothing left to play.
    ASSERT_TRUE(Audio::PlayGroup("Loud"));
    ASSERT_EQ(Recorder().Played().size(), 1u);
    EXPECT_EQ(Recorder().Played()[0].Volume, 1.0f);
}

// A muted play still succeeds and is recorded, at volume 0. Callers can't tell muting from the
// return value. The master volume is kept apart from the mute flag, so the third play is back at
// 1.0 x 0.6.
TEST_F(AudioTest, MuteSilencesEverythingAndKeepsTheMasterVolume)
{
    Audio::AddGroups(BankOf("Go", {{"sounds/Go.wav", 1.0f}}));
    Audio::SetMasterVolume(0.6f);

    Audio::SetMuted(true);
    EXPECT_TRUE(Audio::PlayGroup("Go"));
    EXPECT_TRUE(Audio::PlayClipAtPoint("sounds/Step.wav", Vec3{0.0f}, 1.0f));
    Audio::SetMuted(false);
    Audio::PlayGroup("Go");

    ASSERT_EQ(Recorder().Played().size(), 3u);
    EXPECT_EQ(Recorder().Played()[0].Volume, 0.0f);
    EXPECT_EQ(Recorder().Played()[1].Volume, 0.0f);
    EXPECT_FLOAT_EQ(Recorder().Played()[2].Volume, 0.6f);
    EXPECT_FLOAT_EQ(Audio::MasterVolume(), 0.6f);
}

// One play at a point: where, the volume asked for, and the volume that must be recorded after
// clamping, distance and master volume.
struct PointCase {
    Vec3 Position;
    float Volume;
    float Heard;
};

// The listener is at z = 100 and the master volume is 0.5. At z = 120 the distance is 20, so 10 /
// 20 x 1.0 x 0.5 = 0.25. At z = 60 it is 40, so 10 / 40 x 0.8 x 0.5 = 0.1. A distance of exactly
// 10 still gives full volume. A volume that isn't a number counts as 0, yet the play is recorded.
TEST_F(AudioTest, ClipAtPointFadesWithDistanceFromTheListener)
{
    Audio::SetListenerPosition(Vec3{0.0f, 0.0f, 100.0f});
    Audio::SetMasterVolume(0.5f);
    // Full volume up to the rolloff distance (10), then rolloff over distance.
    const PointCase cases[] = {
        {{0.0f, 0.0f, 100.0f}, 0.8f, 0.4f},          {{0.0f, 10.0f, 100.0f}, 1.0f, 0.5f},
        {{0.0f, 0.0f, 120.0f}, 1.0f, 0.25f},         {{0.0f, 0.0f, 60.0f}, 0.8f, 0.1f},
        {{0.0f, 0.0f, 100.0f}, 1.5f, 0.5f}, // volume clamped to 1
        {{0.0f, 0.0f, 100.0f}, std::nanf(""), 0.0f},
    };
    for (const PointCase& c : cases) {
        Audio::PlayClipAtPoint("sounds/Step.wav", c.Position, c.Volume);
    }

    // Guards the indexing below: records and cases are matched by position, so a dropped play
    // would shift them.
    ASSERT_EQ(Recorder().Played().size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const PlayedSound& played = Recorder().Played()[i];
        EXPECT_NEAR(played.Volume, cases[i].Heard, 1e-5f) << "case " << i;
        EXPECT_EQ(played.Group, "");
        ASSERT_TRUE(played.Position.has_value());
        EXPECT_EQ(*played.Position, cases[i].Position);
    }
}

TEST_F(AudioTest, EmptyClipPlaysNothing)
{
    EXPECT_FALSE(Audio::PlayClipAtPoint("", Vec3{0.0f}, 1.0f));
    EXPECT_TRUE(Recorder().Played().empty());
    EXPECT_TRUE(Problems.empty());
}

TEST_F(AudioTest, NewBackendTakesTheCurrentMasterVolumeAndResetRestoresDefaults)
{
    Audio::SetMasterVolume(0.3f);
    Audio::SetMuted(true);
    Audio::SetBackend(std::make_unique<SilentAudioBackend>());
    // Muting shows up in the backend as a master volume of 0. The new backend must be given this
    // effective value at once, not the stored 0.3, or swapping the device would undo the mute.
    EXPECT_EQ(Recorder().MasterVolume(), 0.0f);
    Audio::SetMuted(false);
    EXPECT_FLOAT_EQ(Recorder().MasterVolume(), 0.3f);

    Audio::AddGroups(BankOf("Go", {{"sounds/Go.wav", 1.0f}}));
    Audio::SetListenerPosition(Vec3{5.0f});
    // Clears the banks, volume, mute flag and listener position together. The backend in use after
    // it must agree, which the last check covers.
    Audio::Reset();

    EXPECT_EQ(Audio::FindGroup("Go"), nullptr);
    EXPECT_EQ(Audio::MasterVolume(), 1.0f);
    EXPECT_FALSE(Audio::Muted());
    EXPECT_EQ(Audio::ListenerPosition(), Vec3{0.0f});
    EXPECT_EQ(Recorder().MasterVolume(), 1.0f);
}

TEST_F(AudioTest, MusicPlaysOneVariationApartFromTheSoundsUntilStoppedOrReplaced)
{
    Audio::AddGroups(BankOf("Music", {{"sounds/Music.wav", 0.5f}}));
    Audio::AddGroups(BankOf("Other", {{"sounds/Other.wav", 2.0f}}));

    ASSERT_TRUE(Audio::PlayMusic("Music"));
    ASSERT_TRUE(Recorder().Music().has_value());
    EXPECT_EQ(Recorder().Music()->Group, "Music");
    EXPECT_EQ(Recorder().Music()->Clip, "sounds/Music.wav");
    // The music's recorded volume is the variation's own, without the master volume. That is why
    // the mute check below looks at the backend's master volume instead.
    EXPECT_FLOAT_EQ(Recorder().Music()->Volume, 0.5f);
    EXPECT_TRUE(Recorder().Played().empty()) << "music is no one-off sound";

    // Muting and the master volume reach the music through the backend's master volume.
    Audio::SetMuted(true);
    EXPECT_EQ(Recorder().MasterVolume(), 0.0f);
    Audio::SetMuted(false);

    // Starting other music replaces what is playing, with no stop needed in between.
    ASSERT_TRUE(Audio::PlayMusic("Other"));
    EXPECT_EQ(Recorder().Music()->Clip, "sounds/Other.wav");
    EXPECT_EQ(Recorder().Music()->Volume, 1.0f) << "clamped as a sound's volume is";

    // An unknown group leaves the music playing and warns once.
    EXPECT_FALSE(Audio::PlayMusic("Missing"));
    EXPECT_FALSE(Audio::PlayMusic("Missing"));
    EXPECT_EQ(Recorder().Music()->Clip, "sounds/Other.wav");
    EXPECT_EQ(ProblemsWith("'Missing'"), 1u);

    Audio::StopMusic();
    EXPECT_FALSE(Recorder().Music().has_value());
}

// The interface remembers which music should be playing and hands it to a backend installed later,
// so that changing the device doesn't silence it. StopMusic and Reset each clear that memory, and
// a fresh backend is installed after each to prove it.
TEST_F(AudioTest, ABackendInstalledLaterTakesUpTheMusicUntilStopOrReset)
{
    Audio::AddGroups(BankOf("Music", {{"sounds/Music.wav", 0.5f}}));
    Audio::PlayMusic("Music");

    Audio::SetBackend(std::make_unique<SilentAudioBackend>());
    ASSERT_TRUE(Recorder().Music().has_value());
    EXPECT_EQ(Recorder().Music()->Clip, "sounds/Music.wav");

    Audio::StopMusic();
    Audio::SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(Recorder().Music().has_value()) << "stopped music stays stopped";

    Audio::PlayMusic("Music");
    Audio::Reset();
    // Reset dropped the banks too. Adding the group again makes sure that the silence comes from
    // the forgotten music and not from a missing group.
    Audio::AddGroups(BankOf("Music", {{"sounds/Music.wav", 0.5f}}));
    Audio::SetBackend(std::make_unique<SilentAudioBackend>());
    EXPECT_FALSE(Recorder().Music().has_value()) << "reset forgets the music";
}

} // namespace
} // namespace eng::test
