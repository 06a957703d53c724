#pragma once
// Helpers on the shared ad records.

#include "core/AdWatchedData.h"

#include <string_view>

namespace sightrun {

class DataTypeExt {
public:
    DataTypeExt() = delete;

    /// The analytics word of `type`: "rewarded", or "unknown" for any other format. Fixed
    /// strings: nothing is formatted or allocated.
    static constexpr std::string_view CachedString(AdType type)
    {
        return type == AdType::Rewarded ? "rewarded" : "unknown";
    }
};

} // namespace sightrun
