#pragma once
// The sound-group asset: one content file mapping group names to their variations.
//
//     {"type": "SoundBank", "fields": {"groups": {
//         "Go": [{"clip": "sounds/Go.wav", "volume": 0.9}], ...}}}
//
// Group names are matched exactly, case included; "volume" may be left out (1.0).

#include "engine/audio/SoundGroup.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeRegistry.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace eng {

class SoundBank : public Asset {
public:
    using GroupMap = std::map<std::string, SoundGroup, std::less<>>;

    /// Adds `group` under `name`, replacing a group of the same name (assets made in code).
    void SetGroup(std::string name, SoundGroup group);
    /// The group named `name`, or null. The pointer lives as long as the bank and its group.
    const SoundGroup* FindGroup(std::string_view name) const;
    /// Every group by name, in name order.
    const GroupMap& Groups() const { return _groups; }

private:
    static const AutoRegister Registration;

    GroupMap _groups;
};

} // namespace eng
