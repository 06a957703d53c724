/*
 * Keeps the level numbers, progress bar and colours of the HUD in step with the game's signals.
 * Awake subscribes the handlers, which write straight to the labels and the bar. OnEnable writes
 * the numbers and the fill again, from the player record and from the progress kept here.
 */
#include "ui/lobby/InGameScreen.h"

#include "characters/Character.h"
#include "characters/Colors.h"
#include "core/Hub.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameValues.h"
#include "utility/SaturatingAdd.h"
#include "utility/StringCache.h"

namespace sightrun {

const eng::AutoRegister InGameScreen::Registration([] {
    eng::Register<InGameScreen>("InGameScreen")
        .Base<BaseScreen>()
        .Field("_currentLevelText", &InGameScreen::_currentLevelText)
        .Field("_nextLevelText", &InGameScreen::_nextLevelText)
        .Field("_progressBarImage", &InGameScreen::_progressBarImage);
});

void InGameScreen::Awake()
{
    Hub::LevelLoaded.Subscribe(*this, [this](int level) { SetupLevelNumbers(level); });
    Hub::LevelProgressChanged.Subscribe(*this, [this](float progress) { OnLevelProgressChanged(progress); });
    // Bound to the screen, so the listener goes when the screen is destroyed.
    Character::ColorChanged.Subscribe(*this, [this](const Colors& colors) { SetTargetColor(colors); });
}

void InGameScreen::OnEnable()
{
    // Read from the record, so the numbers are right even if no level signal has arrived since the
    // screen was created.
    SetupLevelNumbers(GameValues::CurrentLevel());
    if (eng::Image* bar = _progressBarImage.Get()) {
        bar->SetFillAmount(_progress);
    }
}

void InGameScreen::SetupLevelNumbers(int levelIndex)
{
    // The stored level may be any int: the shown numbers stop at the largest one.
    if (eng::Text* current = _currentLevelText.Get()) {
        // Index 4 shows 5 here and 6 as the next level. At the largest int both labels show that
        // int, where a plain addition would overflow, which is undefined for signed numbers.
        current->SetText(StringCache::CachedString(SaturatingAdd(levelIndex, 1)));
    }
    if (eng::Text* next = _nextLevelText.Get()) {
        next->SetText(StringCache::CachedString(SaturatingAdd(levelIndex, 2)));
    }
}

void InGameScreen::OnLevelProgressChanged(float progress)
{
    // Kept even when there is no bar, since OnEnable and Progress read it.
    _progress = progress;
    if (eng::Image* bar = _progressBarImage.Get()) {
        bar->SetFillAmount(progress);
    }
}

void InGameScreen::SetTargetColor(const Colors& colors)
{
    SetupColors(colors.DefaultColor);
}

// The next level's label is left out and keeps its own colour.
void InGameScreen::SetupColors(const eng::Color& color)
{
    if (eng::Text* current = _currentLevelText.Get()) {
        current->SetColor(color);
    }
    if (eng::Image* bar = _progressBarImage.Get()) {
        bar->SetColor(color);
    }
}

} // namespace sightrun
