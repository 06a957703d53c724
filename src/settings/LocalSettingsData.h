#pragma once
// One local entry of a settings group, authored in the group's asset: a key, its declared type,
// one value per type, and whether the remote configuration may override it. A read uses only the
// value field of its own type.

#include "settings/SettingType.h"

#include <cstdint>
#include <string>

namespace sightrun {

struct LocalSettingsData {
    /// The key, e.g. "Ads_Continue_Timeout"; compared exactly, case-sensitive.
    std::string Id;
    /// Whether a remote value may replace the local one (float, int, long and string reads;
    /// boolean reads always ask the remote configuration).
    bool UseRemoteSettings = true;
    sightrun::SettingType SettingType = sightrun::SettingType::Undefined;
    float FloatValue = 0.0f;
    std::int32_t IntValue = 0;
    std::int64_t LongValue = 0;
    bool BoolValue = false;
    std::string StringValue;
};

} // namespace sightrun
