#pragma once
// A coin counter: shows the player's balance and follows every change of it. Placed wherever
// the balance is shown; screens that pay coins may also set it directly.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class Text;
} // namespace eng

namespace sightrun {

class TotalCoinsUI : public eng::Component {
public:
    /// Shows `value` as decimal text from the number-text cache.
    void SetCoins(int value);

    static const eng::AutoRegister Registration;

protected:
    /// Shows the balance of the player record.
    void OnEnable() override;
    /// Follows `Hub.CoinsValueChanged` from here on, for the counter's lifetime.
    void Start() override;

private:
    eng::Ref<eng::Text> _text;
};

} // namespace sightrun
