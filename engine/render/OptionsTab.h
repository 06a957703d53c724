#pragma once
// A tab of tester options as plain data: what the debug panel shows and what its widgets call.
// The owner of the options describes them once; the panel draws the description every frame it
// is shown, so nothing outside the panel needs to know how it draws.
//
//     OptionsTab tab{"Options", {}};
//     tab.Members.push_back(OptionsMember::Button("Coins", "Add 100 Coins", 3, [] { ... }));

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {

/// A whole number the tester edits, read and written through its owner.
struct OptionsIntField {
    std::function<int()> Get;
    std::function<void(int)> Set;
    int Min = 0;
    int Max = 0;
    /// What one step of the field's buttons adds or takes away.
    int Increment = 1;

    /// `value` brought within [Min, Max].
    int Clamp(int value) const;
};

/// One option: an editable number or a button, under a category heading.
struct OptionsMember {
    std::string Category;
    std::string DisplayName;
    /// Lower priorities come first; equal ones keep the order they were added in.
    int SortPriority = 0;
    /// Set for a number field.
    std::optional<OptionsIntField> IntField;
    /// Set for a button: what a press does.
    std::function<void()> Press;

    static OptionsMember Number(std::string category, std::string displayName, int sortPriority, OptionsIntField field);
    static OptionsMember Button(std::string category, std::string displayName, int sortPriority,
                                std::function<void()> press);
};

struct OptionsTab {
    /// The members under one category heading, in the order they are shown.
    struct Group {
        std::string Category;
        std::vector<const OptionsMember*> Members;
    };

    std::string Name;
    std::vector<OptionsMember> Members;

    /// The members by priority, grouped by category; groups come in the order their first member
    /// comes. The pointers stay valid until `Members` changes.
    std::vector<Group> Groups() const;
};

} // namespace eng
