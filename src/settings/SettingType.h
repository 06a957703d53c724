#pragma once
// The declared type of a local settings entry, stored in assets as its number.

#include <cstdint>
#include <string>

namespace sightrun {

enum class SettingType : std::int32_t {
    Undefined = 0,
    Float = 1,
    Int = 2,
    Bool = 3,
    Long = 4,
    String = 5,
};

/// "Float", "Int", ...; the number itself for a value outside the list (an asset may hold one).
std::string SettingTypeName(SettingType type);

} // namespace sightrun
