#pragma once
// Where the game's analytics components find the three event services for this run. The program
// points these at its services before the first scene loads and back at null before they go; a
// service left null is skipped, so a world without them (most tests) sends nothing anywhere.

#include "engine/services/AnalyticsServices.h"

namespace sightrun {

struct EventServices {
    static inline eng::IMobileAnalytics* Analytics = nullptr;
    static inline eng::IInstallAttribution* Attribution = nullptr;
    static inline eng::ISocialAppEvents* Social = nullptr;

    static void Reset()
    {
        Analytics = nullptr;
        Attribution = nullptr;
        Social = nullptr;
    }
};

} // namespace sightrun
