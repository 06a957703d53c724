#pragma once
// The options the tester's debug panel offers: jump to any level, open the rate-us prompt, add
// coins, and open the ad network's own debugging screen. One shared instance (`Current`) holds
// them; it describes itself to the panel as an options tab, each member with its category,
// display name, sort priority and, for the level number, its range and step.
//
//     panel.AddOptionsTab(DebugOptions::Current().Describe());

#include "engine/core/Event.h"

#include <memory>
#include <string>
#include <string_view>

namespace eng {
struct OptionsTab;
}

namespace sightrun {

class DebugOptions;

/// Listeners of `DebugOptions::PropertyChanged`: the instance and the name of the property.
using DebugOptionsPropertyChanged = eng::Event<DebugOptions&, std::string_view>;

class DebugOptions {
public:
    // Category labels and display names of the options.
    static constexpr std::string_view LevelNumber = "Level";
    static constexpr std::string_view LaunchLevel = "Launch Level";
    static constexpr std::string_view RateUs = "RateUs";
    static constexpr std::string_view AddCoins100 = "Add 100 Coins";
    static constexpr std::string_view AddCoins1000 = "Add 1000 Coins";
    static constexpr std::string_view AddCoins10000 = "Add 10000 Coins";
    /// The category of the ad network's debugging screen, named after the network.
    static constexpr std::string_view AdNetworkCategory = "Ad Network";
    static constexpr std::string_view ShowMediationDebuggerName = "Show Mediation Debugger";

    /// How the panel shows a member, one record per kind of annotation.
    struct NumberRangeAttribute {
        NumberRangeAttribute(double min, double max) : Max(max), Min(min) {}
        double Max;
        double Min;
    };
    struct IncrementAttribute {
        double Increment;
    };
    struct SortAttribute {
        int SortPriority;
    };
    struct DisplayNameAttribute {
        std::string_view Name;
    };

    /// The level field's range: from the first level (0 would ask the game flow for index -1)
    /// to 1000.
    static inline const NumberRangeAttribute LevelRange{1.0, 1000.0};
    static inline const IncrementAttribute LevelIncrement{1.0};

    /// The one instance the panel reads, made when first asked for.
    static DebugOptions& Current();

    /// The 1-based number of the level "Launch Level" loads; 0 until set.
    int Level() const { return _level; }
    /// Stores `level` as it is; raises no `PropertyChanged`.
    void SetLevel(int level) { _level = level; }

    /// Sets the player's level to `Level` - 1 and fires `Hub.LoadNextLevel`, so the game flow
    /// loads that level now, whatever the runner is doing. A `Level` below the range's lowest
    /// is refused with a warning: nothing changes and nothing loads.
    void LevelToLaunch();
    /// Fires `Hub.ShowRateUs` with the reason "debug".
    void ShowRateUs();
    /// Add to the coins through the player record's setter, so `Hub.CoinsValueChanged` fires.
    void Add100Coins();
    void Add1000Coins();
    void Add10000Coins();
    /// Opens the ad network's own debugging screen once the network has initialised; otherwise
    /// nothing.
    void ShowMediationDebugger();

    /// Listeners of property changes, called by `OnPropertyChanged`.
    DebugOptionsPropertyChanged PropertyChanged;
    /// Calls the `PropertyChanged` listeners with this instance and `propertyName`.
    void OnPropertyChanged(std::string_view propertyName);

    /// The options as the panel shows them, in declaration order; the tab's widgets call this
    /// instance, which must outlive the tab.
    eng::OptionsTab Describe();

    /// Forgets the instance (tests); the next `Current` makes a fresh one.
    static void ResetStatics();

private:
    void AddCoins(int amount);

    static inline std::unique_ptr<DebugOptions> _current;
    int _level = 0;
};

} // namespace sightrun
