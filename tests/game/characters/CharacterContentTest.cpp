/*
 * Loads the shipped character catalogue through the asset database and checks what the game relies
 * on: distinct ids, enough characters per pricing and enough default colours. A second check hands
 * the same catalogue to a live manager and steps one frame, after which the default character is
 * selected. Warnings and errors logged on the way are gathered, so content that loads with a
 * complaint fails too.
 */
#include "characters/CharacterList.h"
#include "characters/CharacterManager.h"

#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

class CharacterContentTest : public GameFixture {
protected:
    CharacterContentTest()
    {
        eng::Content::Reset();
        CharacterManager::ResetStatics();
        eng::Log::SetListener([this](eng::LogLevel level, std::string_view line) {
            if (level == eng::LogLevel::Warning || level == eng::LogLevel::Error) {
                Problems.emplace_back(line);
            }
        });
        eng::Content::SetRoot(SIGHTRUN_CHARACTERS_CONTENT_DIR);
    }
    // The listener captures this object, so it goes first: the base destructor tears the world
    // down after `Problems` is already destroyed, and a line logged then would be written into a
    // dead vector.
    ~CharacterContentTest() override
    {
        eng::Log::SetListener({});
        CharacterManager::ResetStatics();
        eng::Content::Reset();
    }

    std::vector<std::string> Problems;
};

TEST_F(CharacterContentTest, TheShippedCatalogueLoadsWithEveryWayOfObtainingACharacter)
{
    const auto list = eng::AssetDatabase::Load<CharacterList>("assets/characters/CharacterList");
    ASSERT_TRUE(list) << (Problems.empty() ? "" : Problems.front());
    // The streamed message is evaluated only when the check fails, so `front()` is never called on
    // an empty vector here.
    EXPECT_TRUE(Problems.empty()) << Problems.front();
    ASSERT_TRUE(list->DefaultCharacter());

    std::set<std::string> ids;
    std::map<CharacterPricing, int> pricings;
    for (const auto& data : list->Characters()) {
        ASSERT_TRUE(data);
        EXPECT_TRUE(ids.insert(data->Id()).second) << "duplicate id " << data->Id();
        ++pricings[data->Pricing()];
    }
    EXPECT_TRUE(ids.count(list->DefaultCharacter()->Id())) << "the default character is sold in the shop too";
    EXPECT_GE(pricings[CharacterPricing::Coins], 3);
    EXPECT_GE(pricings[CharacterPricing::RewardedVideo], 2);
    EXPECT_EQ(pricings[CharacterPricing::Vip], 1);

    // Enough different default colours for the pick that never repeats the last one.
    std::set<std::vector<float>> colours;
    // Pairs with equal default colours collapse into one entry, so the count below is of distinct
    // colours, not of pairs.
    for (const Colors& pair : list->DefaultColors) {
        colours.insert({pair.DefaultColor.r, pair.DefaultColor.g, pair.DefaultColor.b, pair.DefaultColor.a});
    }
    EXPECT_GE(colours.size(), 4u);
}

TEST_F(CharacterContentTest, AManagerFromContentTakesTheCataloguePairsWhenItHasNone)
{
    eng::SceneObject& object = GameScene->CreateObject("Characters");
    object.SetActive(false);
    auto& manager = object.AddComponent<CharacterManager>();
    const auto list = eng::AssetDatabase::Load<CharacterList>("assets/characters/CharacterList");
    // Written while the object is inactive, so the manager wakes up with its catalogue in place.
    // `DefaultColors` stays empty on purpose for the size check below.
    ContentField<std::shared_ptr<CharacterList>>(manager, "_characterList") = list;
    object.SetActive(true);
    Step();
    ASSERT_NE(CharacterManager::CurrentCharacter(), nullptr);
    EXPECT_EQ(CharacterManager::CurrentCharacter(), list->DefaultCharacter().get());
    EXPECT_EQ(manager.DefaultColors.size(), list->DefaultColors.size());
    EXPECT_TRUE(Problems.empty()) << Problems.front();
}

} // namespace
} // namespace sightrun::test
