/*
 * Fills a tab with members out of order and checks the order in which its groups, and the members
 * inside them, come out.
 */
#include "engine/render/OptionsTab.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

using ::testing::ElementsAre;

TEST(OptionsTabTest, GroupsFollowTheFirstMemberOfEachCategoryByPriority)
{
    OptionsTab tab;
    tab.Name = "Options";
    const auto nothing = [] {};
    tab.Members.push_back(OptionsMember::Button("Coins", "Add 10", 5, nothing));
    tab.Members.push_back(OptionsMember::Number("Level", "Level", 1, OptionsIntField{}));
    tab.Members.push_back(OptionsMember::Button("Coins", "Add 1", 2, nothing));
    tab.Members.push_back(OptionsMember::Button("Level", "Launch", 3, nothing));
    tab.Members.push_back(OptionsMember::Button("Coins", "Add 5", 2, nothing)); // ties keep their order
    tab.Members.push_back(OptionsMember::Button("Ads", "Debugger", 0, nothing));

    std::vector<std::string> shown;
    for (const OptionsTab::Group& group : tab.Groups()) {
        for (const OptionsMember* member : group.Members) {
            shown.push_back(group.Category + ": " + member->DisplayName);
        }
    }
    // By priority the members run Debugger 0, Level 1, Add 1 and Add 5 at 2, Launch 3, Add 10 at
    // 5. A category takes its place from its first member, so Launch joins Level ahead of the
    // Coins entries despite its higher number.
    EXPECT_THAT(shown, ElementsAre("Ads: Debugger", "Level: Level", "Level: Launch", "Coins: Add 1", "Coins: Add 5",
                                   "Coins: Add 10"));
}

} // namespace
} // namespace eng
