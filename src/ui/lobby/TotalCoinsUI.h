#pragma once
// A coin counter: shows the player's balance and follows every change of it. Placed wherever
// the balance is shown; screens that pay coins may also set it directly, or count it up to a
// balance about to be paid so the player sees the reward arrive.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace eng {
class AutoRegister;
class Text;
} // namespace eng

namespace sightrun {

class TotalCoinsUI : public eng::Component {
public:
    /// Shows `value` as decimal text from the number-text cache; ends a count under way.
    void SetCoins(int value);
    /// Counts the label from the value it shows to `value` over `seconds` of scaled time, landing
    /// on `value` exactly; a later `SetCoins` or count replaces it. 0 seconds shows it at once.
    void CountTo(int value, float seconds);
    /// True while a count runs; it ends with the counter's disable.
    bool IsCounting() const { return _count.IsRunning(); }
    /// The value the label shows now.
    int ShownCoins() const { return _shown; }

    static const eng::AutoRegister Registration;

protected:
    /// Shows the balance of the player record.
    void OnEnable() override;
    /// Follows `Hub.CoinsValueChanged` from here on, for the counter's lifetime.
    void Start() override;

private:
    void ShowCoins(int value);
    eng::Routine Count(int from, int to, float seconds);

    eng::Ref<eng::Text> _text;

    int _shown = 0;
    eng::RoutineHandle _count;
};

} // namespace sightrun
