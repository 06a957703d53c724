// The event sounds: each operation plays its group from the game's sound asset, the instance is
// the manager created last, and the player's sound switch silences every operation.

#include "gameplay/AudioManager.h"

#include "game/GameValues.h"
#include "tests/game/GameFixture.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"

#include <string>
#include <vector>

namespace sightrun::test {
namespace {

// The manager's instance is static and would outlive a test, so the statics are reset both before
// and after each one. The content root is set in the constructor because a manager needs the sound
// asset when it is created.
class AudioManagerTest : public GameFixture {
protected:
    AudioManagerTest()
    {
        AudioManager::ResetStatics();
        eng::Content::SetRoot(SIGHTRUN_GAMEPLAY_CONTENT_DIR);
    }
    ~AudioManagerTest() override { AudioManager::ResetStatics(); }

    AudioManager& CreateManager(std::string name = "Audio")
    {
        return GameScene->CreateObject(std::move(name)).AddComponent<AudioManager>();
    }

    const std::vector<eng::PlayedSound>& Played() const { return eng::Audio::Recorder()->Played(); }
};

// Pairs a member function with the group it must play, so that one loop can cover all operations.
struct SoundCase {
    void (AudioManager::*Operation)();
    const char* Group;
};

const SoundCase Cases[] = {
    {&AudioManager::PlaySoundLevelFailed, "Level_Failed"},
    {&AudioManager::PlaySoundLevelComplete, "Level_Complete"},
    {&AudioManager::PlaySoundGo, "Go"},
    {&AudioManager::PlaySoundGodModeEnable, "God_Mode"},
    {&AudioManager::PlaySoundSuitcaseOpening, "Suitcase_Opening"},
    {&AudioManager::PlaySoundMusic, "Music"},
    {&AudioManager::PlaySoundObstacleDestroy, "Obstacle_Destroy"},
};

TEST_F(AudioManagerTest, EachOperationPlaysOneVariationOfItsGroupOnce)
{
    AudioManager& manager = CreateManager();
    ASSERT_EQ(AudioManager::Instance.Get(), &manager);

    for (const SoundCase& sound : Cases) {
        // Emptied before every call, so the size check below counts the sounds of this operation
        // alone.
        eng::Audio::Recorder()->Clear();
        (manager.*sound.Operation)();
        ASSERT_EQ(Played().size(), 1u) << sound.Group;
        const eng::PlayedSound& played = Played().front();
        EXPECT_EQ(played.Group, sound.Group);
        // These sounds carry no position, unlike the clips of a character model.
        EXPECT_FALSE(played.Position.has_value()) << sound.Group;

        // The take heard is one of the group's own, at that take's volume.
        const eng::SoundGroup* group = eng::Audio::FindGroup(sound.Group);
        ASSERT_NE(group, nullptr) << sound.Group;
        // Any variation of the group may be picked, so the test accepts each of them, but clip and
        // volume have to match within the same variation.
        bool fromGroup = false;
        for (const eng::SoundVariation& variation : *group) {
            fromGroup = fromGroup || (variation.Clip == played.Clip && variation.Volume == played.Volume);
        }
        EXPECT_TRUE(fromGroup) << sound.Group << " played " << played.Clip;
    }
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
}

TEST_F(AudioManagerTest, SoundSwitchedOffSilencesEveryOperationWithoutSkippingIt)
{
    AudioManager& manager = CreateManager();
    GameValues::EnableSound(false);
    for (const SoundCase& sound : Cases) {
        (manager.*sound.Operation)();
    }
    // Seven calls leave seven records: a muted operation still plays, at volume 0. The recorder is
    // not cleared in the loop, so the count covers all of them.
    ASSERT_EQ(Played().size(), std::size(Cases));
    for (const eng::PlayedSound& played : Played()) {
        EXPECT_EQ(played.Volume, 0.0f) << played.Group;
    }

    // The same manager is used again, which shows that the switch is read at play time and not
    // stored at creation.
    GameValues::EnableSound(true);
    manager.PlaySoundGo();
    EXPECT_GT(Played().back().Volume, 0.0f);
}

TEST_F(AudioManagerTest, InstanceIsTheManagerCreatedLastAndReadsNullOnceGone)
{
    CreateManager("First");
    AudioManager& second = CreateManager("Second");
    EXPECT_EQ(AudioManager::Instance.Get(), &second);

    // The first manager is still alive here, yet the instance reads null: it does not fall back to
    // an older manager.
    World().Destroy(second.Owner());
    Step();
    EXPECT_FALSE(AudioManager::Instance);
}

} // namespace
} // namespace sightrun::test
