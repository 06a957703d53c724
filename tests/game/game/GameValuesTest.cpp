// The player record's facade: loading, the save rules, the operations and the hub reactions.

#include "game/GameValues.h"

#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"

#include "characters/CharacterCatalogue.h"
#include "characters/CharacterData.h"
#include "core/AchievementData.h"
#include "core/Hub.h"
#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/PlayerDataFormat.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

/// A catalogue with a few characters, standing in for the character manager.
class TestCatalogue final : public eng::Component, public ICharacterCatalogue {
public:
    // A linear search that gives null for an unknown id. The returned pointer leads into an object
    // that Entries shares, so it holds as long as that entry does.
    const CharacterData* GetCharacterDataById(std::string_view id) const override
    {
        for (const auto& entry : Entries) {
            if (entry->Id() == id) {
                return entry.get();
            }
        }
        return nullptr;
    }
    bool IsDefaultCharacter(std::string_view id) const override { return id == DefaultId; }
    bool CanUnlockSomethingForCoins() const override { return CanUnlock; }

    std::vector<std::shared_ptr<CharacterData>> Entries;
    std::string DefaultId = "tourist";
    bool CanUnlock = false;
};

std::shared_ptr<CharacterData> CharacterWithId(std::string id)
{
    auto data = std::make_shared<CharacterData>();
    ContentField<std::string>(*data, "_id") = std::move(id);
    return data;
}

class GameValuesTest : public GameFixture {
protected:
    // The audio state is global, so it is reset before and after each case; otherwise a muted
    // output would carry over into the next one.
    GameValuesTest() { eng::Audio::Reset(); }
    ~GameValuesTest() override { eng::Audio::Reset(); }

    /// Starts the program over with a store that already holds `stored`.
    eng::MemoryPreferenceStore& LoadFrom(const std::map<std::string, std::string>& stored)
    {
        auto store = std::make_unique<eng::MemoryPreferenceStore>(stored);
        // Moving the unique_ptr leaves the store where it is, so the reference stays good while
        // the platform holds this store. A further LoadFrom replaces it.
        eng::MemoryPreferenceStore& ref = *store;
        Platform.SetPreferences(std::move(store));
        // Without the reset LoadData would keep the record of an earlier load, since a loaded
        // record is not replaced.
        GameValues::ResetStatics();
        GameValues::LoadData(ref);
        return ref;
    }

    // The static calls work without this component; the automatic saves and the hub reactions need
    // it.
    GameValues& CreateGameValues() { return GameScene->CreateObject("GameValues").AddComponent<GameValues>(); }

    TestCatalogue& InstallCatalogue()
    {
        auto& catalogue = GameScene->CreateObject("Characters").AddComponent<TestCatalogue>();
        catalogue.Entries = {CharacterWithId("tourist"), CharacterWithId("cat"), CharacterWithId("robot")};
        CharacterCatalogue::Install(catalogue);
        return catalogue;
    }
};

TEST_F(GameValuesTest, FirstStartGivesANewRecordWithOnlyTheDefaultCharacterUnlocked)
{
    LoadFrom({});
    EXPECT_EQ(GameValues::Data(), PlayerData{});
    EXPECT_TRUE(GameValues::AudioEnabledData());
    EXPECT_TRUE(GameValues::UnlockedCharacters().empty());
    EXPECT_FALSE(GameValues::IsCharacterUnlocked("tourist")) << "no catalogue yet: no default to count";

    // The default character is not written to the record. The catalogue is consulted each time the
    // question is asked, so the answer changes as soon as one is installed.
    InstallCatalogue();
    EXPECT_TRUE(GameValues::IsCharacterUnlocked("tourist"));
    EXPECT_FALSE(GameValues::IsCharacterUnlocked("cat"));
}

TEST_F(GameValuesTest, LoadingKeepsWhatItCannotReadAndSaysSoOnce)
{
    struct Case {
        std::optional<std::string> stored;
        int coins;
        bool unreadable;
    };
    // The third text has an unknown key and is still readable. The fourth is cut off, and the
    // fifth is valid JSON but no object; both give a fresh record and have their text set aside.
    const Case cases[] = {
        {std::nullopt, 0, false},
        {"", 0, false},
        {R"({"Coins":40,"UnlockedCharacters":["cat"],"FutureKey":[1]})", 40, false},
        {"{\"Coins\":40,", 0, true},
        {"null", 0, true},
    };
    for (const Case& c : cases) {
        const std::string label = c.stored.value_or("(missing)");
        std::vector<std::string> warnings;
        eng::Log::SetListener([&](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Warning) {
                warnings.emplace_back(line);
            }
        });
        std::map<std::string, std::string> stored;
        if (c.stored) {
            stored[std::string(GameValues::PlayerDataKey)] = *c.stored;
        }
        eng::MemoryPreferenceStore& store = LoadFrom(stored);

        EXPECT_EQ(GameValues::Coins(), c.coins) << label;
        EXPECT_TRUE(GameValues::AudioEnabledData()) << label;
        // The only text with coins is also the only one with the cat, so a positive coin count
        // stands for both.
        EXPECT_EQ(GameValues::UnlockedCharacters().count("cat"), c.coins > 0 ? 1u : 0u) << label;
        // Compares whole optionals: a readable record must leave no copy, and an unreadable one
        // must be kept character for character.
        EXPECT_EQ(store.GetString(GameValues::UnreadableDataKey),
                  c.unreadable ? c.stored : std::optional<std::string>())
            << label;
        ASSERT_EQ(warnings.size(), c.unreadable ? 1u : 0u) << label;
        if (c.unreadable) {
            EXPECT_NE(warnings[0].find("PlayerDataKey.unreadable"), std::string::npos) << warnings[0];
        }
    }
}

TEST_F(GameValuesTest, UnreadableTextReachesItsCopyInTheSaveThatOverwritesIt)
{
    eng::MemoryPreferenceStore& store = LoadFrom({{"PlayerDataKey", "{broken"}});
    CreateGameValues();
    Step();
    // SavedString is what the last save committed, GetString what the store currently holds.
    // Loading has put the copy into the store, but nothing is committed yet.
    EXPECT_EQ(store.SavedString(GameValues::PlayerDataKey), "{broken") << "untouched until the first save";
    EXPECT_FALSE(store.SavedString(GameValues::UnreadableDataKey).has_value());

    Platform.SetPause(true);
    Step();
    // One save commits the new record and the copy together, so there is no moment at which the
    // old text exists nowhere.
    EXPECT_EQ(store.SaveCount(), 1);
    EXPECT_EQ(store.SavedString(GameValues::PlayerDataKey), PlayerDataFormat::Write(PlayerData{}));
    EXPECT_EQ(store.SavedString(GameValues::UnreadableDataKey), "{broken");
}

TEST_F(GameValuesTest, RecordIsLoadedOnceAndNeverReplaced)
{
    LoadFrom({{"PlayerDataKey", R"({"Coins":3})"}});
    eng::MemoryPreferenceStore other(std::map<std::string, std::string>{{"PlayerDataKey", R"({"Coins":99})"}});
    // There is no ResetStatics in between, so the second load is ignored and the 3 coins stay.
    GameValues::LoadData(other);
    EXPECT_EQ(GameValues::Coins(), 3);
}

TEST_F(GameValuesTest, FocusLossAndPauseSaveAtOnceAndAtMostOncePerFrame)
{
    eng::MemoryPreferenceStore& store = LoadFrom({});
    CreateGameValues();
    Step();

    GameValues::SetCoins(12);
    Platform.SetFocus(false);
    // Both events come before the next Step and so fall in one frame, where a single write serves
    // for both.
    Platform.SetPause(true);
    Step();
    EXPECT_EQ(store.SaveCount(), 1) << "focus loss and pause in one frame write once";
    EXPECT_EQ(store.SavedString(GameValues::PlayerDataKey), PlayerDataFormat::Write(GameValues::Data()));

    // Nothing has changed since the last write, yet the pause writes again: the limit is per frame
    // and does not depend on a change.
    Platform.SetPause(true);
    Step();
    EXPECT_EQ(store.SaveCount(), 2) << "a pause in the next frame writes again";

    Platform.SetFocus(true);
    Platform.SetPause(false);
    GameValues::IncrementLevel();
    // The raised level waits for the delayed save, so after three frames the saved text must not
    // yet show it.
    Step(3);
    EXPECT_EQ(store.SaveCount(), 2) << "regaining focus and resuming never write; a change waits for its delay";
    EXPECT_EQ(store.SavedString(GameValues::PlayerDataKey)->find("\"CurrentLevel\":1"), std::string::npos);
}

TEST_F(GameValuesTest, SaveBeforeLoadingIsSkipped)
{
    // With the statics reset no record is loaded. Saving now would replace stored progress with a
    // default record, so both the direct call and the pause must write nothing.
    GameValues::ResetStatics();
    GameValues& values = CreateGameValues();
    values.SaveData();
    Platform.SetPause(true);
    Step();
    EXPECT_EQ(Platform.MemoryPreferences().SaveCount(), 0);
    EXPECT_FALSE(Platform.MemoryPreferences().HasKey(GameValues::PlayerDataKey));
}

TEST_F(GameValuesTest, FailedSaveIsRetriedInTheSameFrame)
{
    // SaveCount counts successful saves only: the one refused at focus loss leaves it at 0, and
    // the one at the pause makes it 1.
    eng::MemoryPreferenceStore& store = LoadFrom({});
    CreateGameValues();
    store.SetFailSaves(true);
    Platform.SetFocus(false);
    Step();
    store.SetFailSaves(false);
    Platform.SetPause(true);
    Step();
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST_F(GameValuesTest, ChangesWhilePlayingAreSavedWithinASecondInOneWrite)
{
    eng::MemoryPreferenceStore& store = LoadFrom({});
    CreateGameValues();
    Step();
    const int before = store.SaveCount();

    // A finished level changes the record over a few frames; a consent flag changes through Data().
    GameValues::SetCoins(50);
    Step();
    GameValues::IncrementLevel();
    // Data() hands out the record itself, with no setter or signal involved, so this change can be
    // noticed only by looking at the record.
    GameValues::Data().GDPRShown = true;
    Step(2);
    EXPECT_EQ(store.SaveCount(), before) << "changes close together wait to go in one write";

    const int second = static_cast<int>(1.0f / FrameSeconds);
    // Three frames have passed since the coins changed, so this completes one second counted from
    // the first change. The later changes must not push the save back.
    Step(second - 3);
    EXPECT_EQ(store.SaveCount(), before + 1);
    EXPECT_EQ(store.SavedString(GameValues::PlayerDataKey), PlayerDataFormat::Write(GameValues::Data()));

    Step(3 * second);
    EXPECT_EQ(store.SaveCount(), before + 1) << "an unchanged record is not written again";
}

TEST_F(GameValuesTest, FailedSavesAreRetriedLessAndLessOftenAndWarnedAboutOnce)
{
    eng::MemoryPreferenceStore& store = LoadFrom({});
    CreateGameValues();
    Step();
    std::vector<int> failedAtFrame;
    int warnings = 0;
    int frame = 0;
    // The listener reads the frame counter at the moment of each failed save, so the gaps computed
    // below are in frames.
    eng::Log::SetListener([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Error && line.find("Cannot save the preferences") != std::string_view::npos) {
            failedAtFrame.push_back(frame);
        } else if (level == eng::LogLevel::Warning && line.find("could not be saved") != std::string_view::npos) {
            ++warnings;
        }
    });
    store.SetFailSaves(true);
    GameValues::SetCoins(7);
    const int second = static_cast<int>(1.0f / FrameSeconds);
    // Seventy seconds hold about seven attempts, near seconds 1, 2, 4, 8, 16, 32 and 62. The gaps
    // double from 1 to 16 seconds, and the next, which would be 32, is capped at 30.
    for (; frame < 70 * second; ++frame) {
        Step();
        if (frame % 10 == 0) {
            GameValues::SetCoins(GameValues::Coins() + 1); // changes go on; they do not hurry the retries
        }
    }
    ASSERT_GE(failedAtFrame.size(), 5u);
    std::vector<int> gaps;
    for (std::size_t i = 1; i < failedAtFrame.size(); ++i) {
        gaps.push_back(failedAtFrame[i] - failedAtFrame[i - 1]);
    }
    EXPECT_NEAR(gaps[0], second, 2);
    for (std::size_t i = 1; i < gaps.size(); ++i) {
        // Two frames of slack cover the rounding of delays to whole frames. Each gap is judged
        // against the measured one before it, so small errors do not add up.
        EXPECT_NEAR(gaps[i], std::min(2 * gaps[i - 1], 30 * second), 2) << "gap " << i;
    }
    // Each failed attempt logs an error, but the warning comes once for the whole series.
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(store.SaveCount(), 0);

    store.SetFailSaves(false);
    // Retries are at most 30 seconds apart, so 31 seconds must contain one, and that single write
    // holds the coin changes made meanwhile.
    Step(31 * second);
    EXPECT_EQ(store.SaveCount(), 1) << "the next retry writes everything that waited";
    EXPECT_EQ(store.SavedString(GameValues::PlayerDataKey), PlayerDataFormat::Write(GameValues::Data()));
    eng::Log::SetListener({});
}

TEST_F(GameValuesTest, PartlyReadableRecordKeepsTheRestAndEveryUnreadableTextIsKept)
{
    std::vector<std::string> warnings;
    eng::Log::SetListener([&](eng::LogLevel level, std::string_view line) {
        if (level == eng::LogLevel::Warning) {
            warnings.emplace_back(line);
        }
    });
    // 1.5 is not a whole number, so just this counter falls back to 0 while the coins and the
    // level are kept.
    const std::string partly = R"({"Coins":5000,"CurrentLevel":9,"RateUsCounter":1.5})";
    // Two copies exist already, so the new text takes the next free number, 3, and the older ones
    // are not overwritten. The copy is the whole stored text, not only the field that failed.
    eng::MemoryPreferenceStore& store = LoadFrom(
        {{"PlayerDataKey", partly}, {"PlayerDataKey.unreadable", "{older"}, {"PlayerDataKey.unreadable.2", "{old"}});
    eng::Log::SetListener({});
    EXPECT_EQ(GameValues::Coins(), 5000);
    EXPECT_EQ(GameValues::CurrentLevel(), 9);
    EXPECT_EQ(GameValues::RateUsCounter(), 0);
    EXPECT_EQ(store.GetString("PlayerDataKey.unreadable"), "{older");
    EXPECT_EQ(store.GetString("PlayerDataKey.unreadable.2"), "{old");
    EXPECT_EQ(store.GetString("PlayerDataKey.unreadable.3"), partly);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"RateUsCounter\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("PlayerDataKey.unreadable.3"), std::string::npos) << warnings[0];
}

TEST_F(GameValuesTest, CoinsAreStoredUncheckedAndAnnouncedEveryTime)
{
    LoadFrom({});
    std::vector<int> announced;
    auto subscription = Hub::CoinsValueChanged.Subscribe([&](int coins) { announced.push_back(coins); });
    GameValues::SetCoins(50);
    GameValues::SetCoins(50);
    // A negative value goes in as given: SetCoins neither limits it nor compares it with the old
    // one, so keeping a balance in range is up to the caller.
    GameValues::SetCoins(-7);
    EXPECT_EQ(GameValues::Coins(), -7);
    EXPECT_EQ(announced, (std::vector<int>{50, 50, -7}));
    // The handler captures a local vector and the hub is static, so the subscription has to end
    // before the function does.
    subscription.Dispose();
}

TEST_F(GameValuesTest, AchievementUnlocksOnceAndStaysNewUntilSeen)
{
    LoadFrom({});
    const AchievementData eiffel("eiffel");
    std::vector<const AchievementData*> announced;
    auto subscription = Hub::AchievementUnlocked.Subscribe([&](const AchievementData* a) { announced.push_back(a); });

    GameValues::UnlockAchievement(eiffel);
    GameValues::UnlockAchievement(eiffel);
    EXPECT_EQ(GameValues::UnlockedAchievements(), std::vector<std::string>{"eiffel"});
    EXPECT_EQ(announced, std::vector<const AchievementData*>{&eiffel});
    EXPECT_TRUE(GameValues::IsAchievementUnlocked("eiffel"));
    EXPECT_TRUE(GameValues::IsNewAchievement("eiffel"));

    // Setting true leaves the list of new achievements as it is; setting false empties it.
    // Unlocked ids are kept apart, so eiffel stays unlocked.
    GameValues::SetHasNewAchievementItems(true);
    EXPECT_EQ(GameValues::Data().NewAchievements, std::vector<std::string>{"eiffel"});
    GameValues::SetHasNewAchievementItems(false);
    EXPECT_FALSE(GameValues::HasNewAchievementItems());
    EXPECT_FALSE(GameValues::IsNewAchievement("eiffel"));
    EXPECT_TRUE(GameValues::IsAchievementUnlocked("eiffel"));
    subscription.Dispose();
}

TEST_F(GameValuesTest, RewardedVideosUnlockTheCharacterWhenEnoughAreWatched)
{
    struct Case {
        int required;
        // Holds one entry for each watched video, telling whether the character is unlocked after
        // it. With 3 required that is no, no, yes.
        std::vector<bool> unlockedAfterEach;
    };
    const Case cases[] = {{1, {true}}, {3, {false, false, true}}};
    for (const Case& c : cases) {
        // A counter for another id is already there, so the robot's has to be appended and the 4
        // left alone.
        LoadFrom({{"PlayerDataKey", R"({"CharacterAdsWatched":[{"Id":"other","WatchedCount":4}]})"}});
        InstallCatalogue();
        std::vector<const CharacterData*> unlocked;
        auto subscription = Hub::SkinUnlocked.Subscribe([&](const CharacterData* d) { unlocked.push_back(d); });
        for (std::size_t i = 0; i < c.unlockedAfterEach.size(); ++i) {
            GameValues::IncrementAdsWatched("robot", c.required, 1);
            EXPECT_EQ(GameValues::WatchedAdsFor("robot"), static_cast<int>(i) + 1) << c.required;
            EXPECT_EQ(GameValues::IsCharacterUnlocked("robot"), c.unlockedAfterEach[i]) << c.required;
        }
        ASSERT_EQ(unlocked.size(), 1u);
        EXPECT_EQ(unlocked[0], CharacterCatalogue::Current()->GetCharacterDataById("robot"));
        EXPECT_EQ(GameValues::Data().UnlockedCharacters, std::vector<std::string>{"robot"});
        EXPECT_EQ(GameValues::Data().CharacterAdsWatched,
                  (std::vector<AdsToIdCount>{{"other", 4}, {"robot", static_cast<int>(c.unlockedAfterEach.size())}}));
        EXPECT_EQ(GameValues::WatchedAdsFor("nobody"), 0);
        subscription.Dispose();
    }
}

TEST_F(GameValuesTest, UnlockingAnIdOutsideTheCatalogueAnnouncesNoCharacter)
{
    LoadFrom({});
    std::vector<const CharacterData*> unlocked;
    auto subscription = Hub::SkinUnlocked.Subscribe([&](const CharacterData* d) { unlocked.push_back(d); });
    // With no catalogue, or with one that lacks the id, the unlock is still recorded but announced
    // with a null character, so SkinUnlocked subscribers have to accept null.
    GameValues::UnlockCharacter("ghost");
    InstallCatalogue();
    GameValues::UnlockCharacter("ghost2");
    EXPECT_EQ(unlocked, (std::vector<const CharacterData*>{nullptr, nullptr}));
    EXPECT_TRUE(GameValues::IsCharacterUnlocked("ghost"));
    subscription.Dispose();
}

TEST_F(GameValuesTest, HubReactionsKeepTheBookkeepingWhileTheComponentLives)
{
    LoadFrom({});
    GameValues& values = CreateGameValues();
    EXPECT_EQ(GameValues::Instance.Get(), &values);

    Hub::LevelFinish.Fire();
    Hub::LevelFinish.Fire();
    EXPECT_EQ(GameValues::SessionCount(), 2);

    Hub::LevelCompleteScreenClosed.Fire();
    EXPECT_FALSE(GameValues::HasNewShopItems()) << "no catalogue to ask";
    TestCatalogue& catalogue = InstallCatalogue();
    Hub::LevelCompleteScreenClosed.Fire();
    EXPECT_FALSE(GameValues::HasNewShopItems());
    catalogue.CanUnlock = true;
    Hub::LevelCompleteScreenClosed.Fire();
    EXPECT_TRUE(GameValues::HasNewShopItems());
    catalogue.CanUnlock = false;
    Hub::LevelCompleteScreenClosed.Fire();
    EXPECT_TRUE(GameValues::HasNewShopItems()) << "never cleared here";

    Hub::ShowRateUs.Fire("periodic");
    EXPECT_TRUE(GameValues::FirstRateUsShown());

    World().Destroy(values.Owner());
    Step();
    EXPECT_FALSE(GameValues::Instance);
    // The component's subscriptions end with it, so this finish is not counted. The record is
    // static and outlives the component, so the 2 can still be read.
    Hub::LevelFinish.Fire();
    EXPECT_EQ(GameValues::SessionCount(), 2);
}

TEST_F(GameValuesTest, CatalogueIsForgottenOnceItsComponentIsGone)
{
    LoadFrom({});
    TestCatalogue& catalogue = InstallCatalogue();
    EXPECT_TRUE(GameValues::IsCharacterUnlocked("tourist"));
    // The static catalogue must not keep pointing at a destroyed component, so Current() turns
    // null and the default character counts as locked again, as before installation.
    World().Destroy(catalogue.Owner());
    Step();
    EXPECT_EQ(CharacterCatalogue::Current(), nullptr);
    EXPECT_FALSE(GameValues::IsCharacterUnlocked("tourist"));
}

TEST_F(GameValuesTest, EnableSoundSwitchesTheOutputNotTheSetting)
{
    LoadFrom({});
    // Changes the master volume alone. The audio setting in the record stays true, so muting this
    // way does not alter the player's choice.
    GameValues::EnableSound(false);
    EXPECT_EQ(eng::Audio::MasterVolume(), 0.0f);
    EXPECT_TRUE(GameValues::AudioEnabledData());
    GameValues::EnableSound(true);
    EXPECT_EQ(eng::Audio::MasterVolume(), 1.0f);
}

} // namespace
} // namespace sightrun::test
