#pragma once
// The screens the screen manager knows. The numbers are stored in content; gaps are unused.

#include <cstdint>

namespace sightrun {

enum class EScreenType : std::int32_t {
    MainMenuScreen = 0,
    AchievementScreen = 1,
    LevelFailedScreen = 2,
    InGameScreen = 3,
    GDPRScreen = 4,
    SecondChanceScreen = 5, ///< no screen of the game shows it
    ShopScreen = 6,
    WaitingScreen = 8, ///< no screen of the game shows it
    LevelCompleteScreen = 9,
    BackyardUnlockedScreen = 10, ///< no screen of the game shows it
    RateUsScreen = 11,
};

/// The value's name ("InGameScreen"), or "Unknown" for an unused number; for log lines.
const char* ToString(EScreenType type);

} // namespace sightrun
