#pragma once
// The record carried by the ad signals (available, started, watched).

#include <cstdint>
#include <string>

namespace sightrun {

enum class AdType : std::int32_t { Unknown = 0, Rewarded = 1 };

struct AdWatchedData {
    sightrun::AdType AdType = sightrun::AdType::Unknown; ///< the ad format
    std::string Network;                                 ///< the device's reachability when the record was made
    std::string Placement;                               ///< the placement named by the requester
    std::string Result;                                  ///< the outcome word
};

} // namespace sightrun
