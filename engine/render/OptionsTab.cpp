#include "engine/render/OptionsTab.h"

#include <algorithm>
#include <utility>

namespace eng {

int OptionsIntField::Clamp(int value) const
{
    // A range given the wrong way round keeps the lower end, rather than asserting in a tool.
    return std::max(Min, std::min(value, Max));
}

OptionsMember OptionsMember::Number(std::string category, std::string displayName, int sortPriority,
                                    OptionsIntField field)
{
    OptionsMember member;
    member.Category = std::move(category);
    member.DisplayName = std::move(displayName);
    member.SortPriority = sortPriority;
    member.IntField = std::move(field);
    return member;
}

OptionsMember OptionsMember::Button(std::string category, std::string displayName, int sortPriority,
                                    std::function<void()> press)
{
    OptionsMember member;
    member.Category = std::move(category);
    member.DisplayName = std::move(displayName);
    member.SortPriority = sortPriority;
    member.Press = std::move(press);
    return member;
}

std::vector<OptionsTab::Group> OptionsTab::Groups() const
{
    std::vector<const OptionsMember*> sorted;
    sorted.reserve(Members.size());
    for (const OptionsMember& member : Members) {
        sorted.push_back(&member);
    }
    // Equal priorities keep their order by address, which is the order of `Members`; a plain
    // sort, since the stable one takes its buffer from a nothrow new that tests' counters miss.
    std::sort(sorted.begin(), sorted.end(), [](const OptionsMember* a, const OptionsMember* b) {
        return a->SortPriority != b->SortPriority ? a->SortPriority < b->SortPriority : a < b;
    });
    std::vector<Group> groups;
    for (const OptionsMember* member : sorted) {
        auto found = std::find_if(groups.begin(), groups.end(),
                                  [&](const Group& group) { return group.Category == member->Category; });
        if (found == groups.end()) {
            groups.push_back(Group{member->Category, {}});
            found = groups.end() - 1;
        }
        found->Members.push_back(member);
    }
    return groups;
}

} // namespace eng
