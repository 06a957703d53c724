#include "ui/lobby/TotalCoinsUI.h"

#include "core/Hub.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "utility/StringCache.h"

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
    Hub::CoinsValueChanged.Subscribe(*this, [this](int coins) { SetCoins(coins); });
}

void TotalCoinsUI::SetCoins(int value)
{
    if (eng::Text* text = _text.Get()) {
        text->SetText(StringCache::CachedString(value));
    }
}

} // namespace sightrun
