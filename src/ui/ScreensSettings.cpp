/*
 * Describes the screen configuration to the type registry and answers lookups in it. The
 * registration ties content keys to the list and its entries and gives the enum values their text
 * names, while ToString turns a value back into the same text for log messages.
 * UIManager::CreateScreen uses Find to pick the template and ToString to report a type that has
 * none.
 */
#include "ui/ScreensSettings.h"

#include "engine/data/TypeRegistry.h"

namespace sightrun {

const eng::AutoRegister ScreensSettings::Registration([] {
    // These spellings are repeated in ToString, so a new screen type has to be added in both
    // places to be named alike in content and in the log.
    eng::RegisterEnum<EScreenType>("EScreenType", {
                                                      {"MainMenuScreen", EScreenType::MainMenuScreen},
                                                      {"AchievementScreen", EScreenType::AchievementScreen},
                                                      {"LevelFailedScreen", EScreenType::LevelFailedScreen},
                                                      {"InGameScreen", EScreenType::InGameScreen},
                                                      {"GDPRScreen", EScreenType::GDPRScreen},
                                                      {"SecondChanceScreen", EScreenType::SecondChanceScreen},
                                                      {"ShopScreen", EScreenType::ShopScreen},
                                                      {"WaitingScreen", EScreenType::WaitingScreen},
                                                      {"LevelCompleteScreen", EScreenType::LevelCompleteScreen},
                                                      {"BackyardUnlockedScreen", EScreenType::BackyardUnlockedScreen},
                                                      {"RateUsScreen", EScreenType::RateUsScreen},
                                                  });
    eng::Register<ScreenData>("ScreenData")
        .Field("screenType", &ScreenData::ScreenType)
        .Field("screenPrefab", &ScreenData::ScreenPrefab);
    eng::Register<ScreensSettings>("ScreensSettings").Field("screensPrefabs", &ScreensSettings::ScreensPrefabs);
});

const char* ToString(EScreenType type)
{
    // There is no default case; a value outside the listed ones leaves the switch and yields
    // "Unknown".
    switch (type) {
    case EScreenType::MainMenuScreen: return "MainMenuScreen";
    case EScreenType::AchievementScreen: return "AchievementScreen";
    case EScreenType::LevelFailedScreen: return "LevelFailedScreen";
    case EScreenType::InGameScreen: return "InGameScreen";
    case EScreenType::GDPRScreen: return "GDPRScreen";
    case EScreenType::SecondChanceScreen: return "SecondChanceScreen";
    case EScreenType::ShopScreen: return "ShopScreen";
    case EScreenType::WaitingScreen: return "WaitingScreen";
    case EScreenType::LevelCompleteScreen: return "LevelCompleteScreen";
    case EScreenType::BackyardUnlockedScreen: return "BackyardUnlockedScreen";
    case EScreenType::RateUsScreen: return "RateUsScreen";
    }
    return "Unknown";
}

const ScreenData* ScreensSettings::Find(EScreenType type) const
{
    // The scan stops at the first type match without looking at its template, so an entry with an
    // empty ScreenPrefab hides a complete one further down; the caller has to test the template.
    for (const ScreenData& entry : ScreensPrefabs) {
        if (entry.ScreenType == type) {
            // Points into ScreensPrefabs, so it is valid only until that list is changed.
            return &entry;
        }
    }
    return nullptr;
}

} // namespace sightrun
