/*
 * Turns a settings type into readable text for log messages; a stored number without an
 * enumerator, such as 9, falls past the switch and comes back as "9".
 */
#include "settings/SettingType.h"

namespace sightrun {

std::string SettingTypeName(SettingType type)
{
    switch (type) {
    case SettingType::Undefined: return "Undefined";
    case SettingType::Float: return "Float";
    case SettingType::Int: return "Int";
    case SettingType::Bool: return "Bool";
    case SettingType::Long: return "Long";
    case SettingType::String: return "String";
    }
    return std::to_string(static_cast<std::int32_t>(type));
}

} // namespace sightrun
