/*
 * Drives the character manager with a small catalogue built in memory, where the shop order, a
 * null slot and each pricing are known. Tests adjust the catalogue or the colour pairs, create a
 * manager, and step once when they need its first-frame selection. Results are read through the
 * manager's static functions, the saved values and the ids collected from the change event.
 * Because that state is static, it is reset before and after each test.
 */
#include "characters/CharacterManager.h"

#include "characters/CharacterDataExt.h"
#include "core/Hub.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/GameValues.h"
#include "settings/Settings.h"
#include "settings/SettingsConst.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

// Builds a catalogue entry by writing its content fields by name, as no asset is loaded. The god
// mode colour is half the given one in all four channels, so white becomes (0.5, 0.5, 0.5, 0.5)
// and the two colours can be told apart.
std::shared_ptr<CharacterData> CharacterEntry(std::string id, CharacterPricing pricing,
                                              eng::Color color = eng::Color(1.0f))
{
    auto data = std::make_shared<CharacterData>();
    ContentField<std::string>(*data, "_id") = std::move(id);
    ContentField<CharacterPricing>(*data, "_pricing") = pricing;
    ContentField<eng::Color>(*data, "_color") = color;
    ContentField<eng::Color>(*data, "_godModeColor") = color * 0.5f;
    return data;
}

class CharacterManagerTest : public GameFixture {
protected:
    // Fills six slots: three coin characters, one for video, one Vip and a null that the manager
    // has to step over. The default character is the same object as the first entry, so it is also
    // part of the shop list. The subscription is made before any manager exists, so the start-up
    // selection is recorded as well.
    CharacterManagerTest()
    {
        CharacterManager::ResetStatics();
        Tourist = CharacterEntry("Tourist", CharacterPricing::Coins, {0.9f, 0.5f, 0.2f, 1.0f});
        ContentField<std::shared_ptr<CharacterData>>(*List, "_defaultCharacter") = Tourist;
        Entries() = {Tourist,
                     CharacterEntry("Jogger", CharacterPricing::Coins),
                     nullptr,
                     CharacterEntry("Hiker", CharacterPricing::Coins),
                     CharacterEntry("Skater", CharacterPricing::RewardedVideo),
                     CharacterEntry("Explorer", CharacterPricing::Vip)};
        Keep(Hub::CharacterChanged.Subscribe(
            [this](const CharacterData* data) { Changes.push_back(data != nullptr ? data->Id() : "null"); }));
    }
    ~CharacterManagerTest() override
    {
        CharacterManager::ResetStatics();
        Settings::Reset();
    }

    /// A manager on its own object, created as the loader does (fields first); its first frame
    /// runs with the next step.
    CharacterManager& CreateManager()
    {
        // Each call adds another object of the same name and leaves earlier managers in the scene.
        eng::SceneObject& object = GameScene->CreateObject("Characters");
        object.SetActive(false);
        auto& manager = object.AddComponent<CharacterManager>();
        ContentField<std::shared_ptr<CharacterList>>(manager, "_characterList") = List;
        // Copied here, so a test must fill `Pairs` before it creates the manager; later changes
        // have to go to the manager's own list.
        manager.DefaultColors = Pairs;
        object.SetActive(true);
        return manager;
    }

    /// The catalogue's characters, in shop order.
    std::vector<std::shared_ptr<CharacterData>>& Entries()
    {
        return ContentField<std::vector<std::shared_ptr<CharacterData>>>(*List, "_characters");
    }

    // Publishes settings that hold nothing but the purchase price. The local value is pushed
    // before the object is made current, so readers find the price at once.
    void PublishPurchaseCost(int cost)
    {
        auto money = std::make_shared<MonetizationSettings>();
        LocalSettingsData entry;
        entry.Id = std::string(SettingsConst::CharacterPurchaseCost);
        entry.SettingType = SettingType::Int;
        entry.IntValue = cost;
        money->SetLocalProperties({entry});
        money->PushLocalDefaults();
        Settings::MonetizationSettings = money;
    }

    // Created by its initializer, before the constructor body runs, because that body already
    // writes into the list.
    std::shared_ptr<CharacterList> List = std::make_shared<CharacterList>();
    std::shared_ptr<CharacterData> Tourist;
    std::vector<Colors> Pairs;
    std::vector<std::string> Changes;
};

TEST_F(CharacterManagerTest, StartSelectsTheSavedCharacterOrFallsBackAndWritesTheIdBack)
{
    struct Case {
        std::string saved;
        std::string selected;
    };
    // Three starts: nothing saved, a known id, and an id the catalogue does not have. The last one
    // must replace the saved "Retired" with "Tourist", not just show the fallback.
    for (const Case& c : {Case{"", "Tourist"}, Case{"Skater", "Skater"}, Case{"Retired", "Tourist"}}) {
        SCOPED_TRACE(c.saved);
        // All rounds share one world, so the selection and the log of the round before have to be
        // dropped first.
        CharacterManager::ResetStatics();
        Changes.clear();
        GameValues::SetCurrentCharacter(c.saved);
        CreateManager();
        EXPECT_EQ(CharacterManager::CurrentCharacter(), nullptr); // chosen at the first frame
        Step();
        ASSERT_NE(CharacterManager::CurrentCharacter(), nullptr);
        EXPECT_EQ(CharacterManager::CurrentCharacter()->Id(), c.selected);
        EXPECT_EQ(GameValues::CurrentCharacter(), c.selected);
        EXPECT_EQ(Changes, std::vector<std::string>{c.selected});
        // More frames must not select again. The managers of earlier rounds are still in the scene
        // and have to stay quiet too.
        Step(3);
        EXPECT_EQ(Changes.size(), 1u);
    }
}

TEST_F(CharacterManagerTest, EverySelectionFiresEvenWithoutAChangeAndUnknownIdsAreIgnored)
{
    CreateManager();
    Step();
    // Drops the start-up selection, so that the list holds just what the calls below cause.
    Changes.clear();

    CharacterManager::SetCharacter("Jogger");
    CharacterManager::SetCharacter("Jogger");
    CharacterManager::SetCharacter("Nobody");
    CharacterManager::SetCharacter("");
    EXPECT_EQ(Changes, (std::vector<std::string>{"Jogger", "Jogger"}));
    EXPECT_EQ(CharacterManager::CurrentCharacter()->Id(), "Jogger");
    EXPECT_EQ(GameValues::CurrentCharacter(), "Jogger");
}

TEST_F(CharacterManagerTest, LookupUsesTheLastEntryOfAnIdAndServesThePlayerRecord)
{
    auto later = CharacterEntry("Jogger", CharacterPricing::Vip);
    // Repeats an id with another pricing, which makes the two entries distinguishable. No frame is
    // stepped in this test: lookups must answer before any character has been selected.
    Entries().push_back(later);
    CreateManager();

    EXPECT_EQ(CharacterManager::GetCharacterDataById("Jogger"), later.get());
    EXPECT_EQ(CharacterManager::GetCharacterDataById("Nobody"), nullptr);
    EXPECT_EQ(CharacterManager::GetCharacterDataById(""), nullptr);
    // Seven slots, less the null one and less the repeated "Jogger", leave five ids.
    EXPECT_EQ(CharacterManager::CharacterLookup().size(), 5u); // the null entry is skipped
    EXPECT_TRUE(CharacterManager::IsDefaultCharacter("Tourist"));
    EXPECT_FALSE(CharacterManager::IsDefaultCharacter("tourist"));

    // The player record reaches the same answers through the installed catalogue.
    const ICharacterCatalogue* catalogue = CharacterCatalogue::Current();
    ASSERT_NE(catalogue, nullptr);
    EXPECT_EQ(catalogue->GetCharacterDataById("Jogger"), later.get());
    EXPECT_TRUE(GameValues::IsCharacterUnlocked("Tourist"));
    EXPECT_FALSE(GameValues::IsCharacterUnlocked("Explorer"));
    GameValues::UnlockCharacter("Explorer"); // a Vip character follows the same rule
    EXPECT_TRUE(GameValues::IsCharacterUnlocked("Explorer"));
}

TEST_F(CharacterManagerTest, CoinUnlocksNeedThePriceAndALockedCoinCharacter)
{
    CreateManager();
    EXPECT_FALSE(CharacterManager::CanUnlockSomethingForCoins()); // no settings published yet
    PublishPurchaseCost(500);

    // One coin short fails and exactly the price is enough, so the comparison includes the price
    // itself.
    GameValues::SetCoins(499);
    EXPECT_FALSE(CharacterManager::CanUnlockSomethingForCoins());
    GameValues::SetCoins(500);
    EXPECT_TRUE(CharacterManager::CanUnlockSomethingForCoins());
    EXPECT_TRUE(CharacterCatalogue::Current()->CanUnlockSomethingForCoins());

    GameValues::UnlockCharacter("Jogger");
    // "Hiker" is still locked and costs coins, so one owned coin character does not change the
    // answer.
    EXPECT_TRUE(CharacterManager::CanUnlockSomethingForCoins());
    GameValues::UnlockCharacter("Hiker");
    // Only video and Vip characters are left locked, and the default one is owned.
    GameValues::SetCoins(1000000);
    EXPECT_FALSE(CharacterManager::CanUnlockSomethingForCoins());
}

TEST_F(CharacterManagerTest, TheDefaultCharacterNeverWearsTheSameColourTwiceInARow)
{
    const eng::Color transparentBlack{0.0f};
    // The second pair's default colour equals the value that stands for no remembered colour. It
    // is therefore ruled out at first and becomes available once a real colour has been
    // remembered.
    Pairs = {Colors({1, 0, 0, 1}, {1, 1, 0, 1}), Colors(transparentBlack, {1, 1, 1, 1}),
             Colors({0, 1, 0, 1}, {0, 1, 1, 1}), Colors({0, 0, 1, 1}, {1, 0, 1, 1})};
    CreateManager();
    eng::Random::Seed(7);

    // Level 0 leaves nothing remembered: any pair but the transparent black one may come first.
    std::set<float> firstPicks;
    // Nothing is remembered inside this loop: asking for a colour does not store it, so the same
    // pair stays ruled out for all 100 picks.
    for (int i = 0; i < 100; ++i) {
        const Colors pick = CharacterManager::GetRandomColorForDefaultCharacter();
        EXPECT_NE(pick.DefaultColor, transparentBlack);
        // Gives each pair its own number: red 1, green 2, blue 4 and transparent black 0.
        firstPicks.insert(pick.DefaultColor.r + 2 * pick.DefaultColor.g + 4 * pick.DefaultColor.b);
    }
    EXPECT_EQ(firstPicks.size(), 3u);

    // Later levels remember the last colour, as the character's presentation does.
    eng::Color previous = CharacterManager::GetRandomColorForDefaultCharacter().DefaultColor;
    CharacterManager::SetPrevCharacterColor(previous);
    std::set<float> seen;
    // The caller has to store each pick before asking for the next one. Over 198 picks all four
    // pairs must turn up, now including the transparent black one.
    for (int level = 2; level < 200; ++level) {
        const Colors pick = CharacterManager::GetRandomColorForDefaultCharacter();
        EXPECT_NE(pick.DefaultColor, previous);
        seen.insert(pick.DefaultColor.r + 2 * pick.DefaultColor.g + 4 * pick.DefaultColor.b);
        previous = pick.DefaultColor;
        CharacterManager::SetPrevCharacterColor(previous);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(CharacterManagerTest, TooFewDistinctColoursStillGiveAnAnswer)
{
    const Colors only({1, 0, 0, 1}, {1, 1, 0, 1});
    // Both pairs have the remembered colour, so no candidate differs from it. The call must still
    // return a pair instead of searching on.
    Pairs = {only, only};
    CreateManager();
    CharacterManager::SetPrevCharacterColor(only.DefaultColor);
    EXPECT_EQ(CharacterManager::GetRandomColorForDefaultCharacter().GodModeColor, only.GodModeColor);

    // With no pairs at all the default character keeps its own colours.
    GameScene->Find("Characters")->GetComponent<CharacterManager>()->DefaultColors.clear();
    const Colors own = CharacterManager::GetRandomColorForDefaultCharacter();
    EXPECT_EQ(own.DefaultColor, Tourist->Color());
    EXPECT_EQ(own.GodModeColor, Tourist->GodModeColor());
}

TEST(CharacterDataExtTest, PricingLabelsAreFixed)
{
    EXPECT_EQ(CharacterDataExt::CachedString(CharacterPricing::Coins), "coins");
    EXPECT_EQ(CharacterDataExt::CachedString(CharacterPricing::RewardedVideo), "ads");
    EXPECT_EQ(CharacterDataExt::CachedString(CharacterPricing::Vip), "vip");
    // A value without a label of its own gets the fallback text.
    EXPECT_EQ(CharacterDataExt::CachedString(static_cast<CharacterPricing>(9)), "unknown");
}

} // namespace
} // namespace sightrun::test
