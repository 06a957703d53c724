/*
 * Carries out the debug panel's actions by changing the player record, firing hub events or
 * calling the ad network, and builds the tab that offers them. The tab's callbacks hold a pointer
 * to the shared instance, so what the tester enters is kept there until the launch button reads
 * it.
 */
#include "integration/DebugOptions.h"

#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/render/OptionsTab.h"
#include "engine/services/AdNetwork.h"
#include "game/GameValues.h"
#include "integration/AdsController.h"
#include "utility/SaturatingAdd.h"
#include "utility/SceneExt.h"

#include <cmath>
#include <string>

namespace sightrun {
namespace {

/// The reason the rate-us prompt gets when the panel opens it.
constexpr std::string_view RateUsReason = "debug";

} // namespace

DebugOptions& DebugOptions::Current()
{
    if (!_current) {
        _current = std::make_unique<DebugOptions>();
    }
    return *_current;
}

void DebugOptions::ResetStatics()
{
    // Destroys the object: references taken from an earlier Current, and the callbacks of a tab it
    // described, must not be used after this.
    _current.reset();
}

void DebugOptions::LevelToLaunch()
{
    // Rounds up to the first whole level in the range, 1 for a minimum of 1.0, so the initial 0 is
    // refused as well.
    const int lowest = static_cast<int>(std::ceil(LevelRange.Min));
    if (_level < lowest) {
        // The player's level would go below zero, which the game flow has no level for.
        eng::Log::Warning("{}level {} is below {}; no level launched", SceneExt::TypeLogName<DebugOptions>(), _level,
                          lowest);
        return;
    }
    // Stored before the event goes out, so that its listeners find the new level: a chosen 5 is
    // stored as 4.
    GameValues::SetCurrentLevel(_level - 1);
    Hub::LoadNextLevel.Fire();
}

void DebugOptions::ShowRateUs()
{
    Hub::ShowRateUs.Fire(std::string(RateUsReason));
}

void DebugOptions::Add100Coins()
{
    AddCoins(100);
}

void DebugOptions::Add1000Coins()
{
    AddCoins(1000);
}

void DebugOptions::Add10000Coins()
{
    AddCoins(10000);
}

void DebugOptions::AddCoins(int amount)
{
    // The sum goes through SaturatingAdd because a plain int addition is undefined once it
    // overflows.
    GameValues::SetCoins(SaturatingAdd(GameValues::Coins(), amount));
}

void DebugOptions::ShowMediationDebugger()
{
    eng::AdNetwork* network = AdsController::Network();
    if (network != nullptr && network->IsInitialized()) {
        network->ShowMediationDebugger();
    }
}

void DebugOptions::OnPropertyChanged(std::string_view propertyName)
{
    PropertyChanged.Fire(*this, propertyName);
}

eng::OptionsTab DebugOptions::Describe()
{
    // The members in declaration order, each sorted by its place and shown under its own label.
    eng::OptionsTab tab;
    tab.Name = "Options";
    int priority = 0;
    // Each call takes the next priority, so the order of the calls is the order on the panel: the
    // level field gets 0, Launch Level 1 and the mediation debugger 6. The stored callback copies
    // the action, since this lambda's locals end with Describe.
    const auto button = [&](std::string_view category, std::string_view name, void (DebugOptions::*action)()) {
        tab.Members.push_back(eng::OptionsMember::Button(std::string(category), std::string(name), priority++,
                                                         [this, action] { (this->*action)(); }));
    };
    eng::OptionsIntField level;
    level.Get = [this] { return _level; };
    level.Set = [this](int value) { SetLevel(value); };
    // Both bounds round inward, so the whole numbers stay inside the range: 0.5 to 9.5 would give
    // 1 to 9.
    level.Min = static_cast<int>(std::ceil(LevelRange.Min));
    level.Max = static_cast<int>(std::floor(LevelRange.Max));
    level.Increment = static_cast<int>(LevelIncrement.Increment);
    tab.Members.push_back(
        eng::OptionsMember::Number(std::string(LevelNumber), std::string(LevelNumber), priority++, std::move(level)));
    button(LaunchLevel, LaunchLevel, &DebugOptions::LevelToLaunch);
    button(RateUs, RateUs, &DebugOptions::ShowRateUs);
    button(AddCoins100, AddCoins100, &DebugOptions::Add100Coins);
    button(AddCoins1000, AddCoins1000, &DebugOptions::Add1000Coins);
    button(AddCoins10000, AddCoins10000, &DebugOptions::Add10000Coins);
    button(AdNetworkCategory, ShowMediationDebuggerName, &DebugOptions::ShowMediationDebugger);
    return tab;
}

} // namespace sightrun
