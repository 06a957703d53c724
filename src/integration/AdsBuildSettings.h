#pragma once
// The ad network's identifiers of this build. They come from the build's configuration
// (SIGHTRUN_AD_SDK_KEY and SIGHTRUN_REWARDED_AD_ID, as CMake values or environment variables at
// configure time), never from the source tree, and are empty when the build was given none. The
// SDK key is a secret: it is handed to the ad network and to nothing else, and never logged.

#include <string_view>

namespace sightrun {

struct AdsBuildSettings {
    /// The ad network's SDK key (86 characters), or empty.
    static const std::string_view SdkKey;
    /// The rewarded ad unit id (16 hexadecimal digits), or empty.
    static const std::string_view RewardedAdUnitId;

    /// Whether `key` has the form of an SDK key: 86 letters, digits, '-' or '_'.
    static bool IsSdkKeyWellFormed(std::string_view key);
    /// Whether `id` has the form of an ad unit id: 16 hexadecimal digits.
    static bool IsAdUnitIdWellFormed(std::string_view id);
};

} // namespace sightrun
