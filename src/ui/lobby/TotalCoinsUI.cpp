/*
 * Shows a coin balance as text, either at once or by counting towards it in a routine. Both ways
 * end in `ShowCoins`, which records the value in `_shown`, and a new count starts from there.
 */
#include "ui/lobby/TotalCoinsUI.h"

#include "core/Hub.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "utility/StringCache.h"

#include <algorithm>
#include <cstdint>

namespace sightrun {

const eng::AutoRegister TotalCoinsUI::Registration([] {
    eng::Register<TotalCoinsUI>("TotalCoinsUI").Field("_text", &TotalCoinsUI::_text);
});

void TotalCoinsUI::OnEnable()
{
    SetCoins(GameValues::Coins());
}

void TotalCoinsUI::Start()
{
    // Goes through `SetCoins`, so a balance change cuts off a count under way.
    Hub::CoinsValueChanged.Subscribe(*this, [this](int coins) { SetCoins(coins); });
}

void TotalCoinsUI::SetCoins(int value)
{
    _count.Stop();
    ShowCoins(value);
}

void TotalCoinsUI::CountTo(int value, float seconds)
{
    _count.Stop();
    // `_shown` may be a value halfway through the count just stopped; the next one carries on from
    // it without a jump.
    if (seconds <= 0.0f || value == _shown || !IsActiveAndEnabled()) {
        ShowCoins(value);
        return;
    }
    _count = eng::StartRoutine(*this, Count(_shown, value, seconds));
}

eng::Routine TotalCoinsUI::Count(int from, int to, float seconds)
{
    float elapsed = 0.0f;
    while (elapsed < seconds) {
        co_await eng::NextFrame{};
        elapsed += eng::Time::DeltaTime();
        // Capped because the last frame usually overshoots. From 100 to 200 over 1 s, 0.25 s gives
        // a step of 25 and shows 125; counting down, the step is negative.
        const double share = std::min(1.0, static_cast<double>(elapsed) / seconds);
        // In 64 bits: the distance between two balances may not fit an int.
        const std::int64_t step = static_cast<std::int64_t>(static_cast<double>(std::int64_t{to} - from) * share);
        ShowCoins(static_cast<int>(from + step));
    }
    ShowCoins(to);
}

void TotalCoinsUI::ShowCoins(int value)
{
    _shown = value;
    if (eng::Text* text = _text.Get()) {
        text->SetText(StringCache::CachedString(value));
    }
}

} // namespace sightrun
