#pragma once
// The in-game HUD: the current and the next level number and the level's progress bar. It exists
// from start-up and keeps the last progress it received between shows, so a HUD shown again
// (after a continue) shows where the runner was until the next progress signal.

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "ui/BaseScreen.h"

namespace eng {
class AutoRegister;
class Image;
class Text;
} // namespace eng

namespace sightrun {

struct Colors;

class InGameScreen : public BaseScreen {
public:
    /// Shows `levelIndex` + 1 as the current and `levelIndex` + 2 as the next level (0-based index).
    void SetupLevelNumbers(int levelIndex);
    /// Keeps `progress` (0 to 1) and fills the bar by it.
    void OnLevelProgressChanged(float progress);
    /// Takes the character's normal colour for the current level number and the bar.
    void SetTargetColor(const Colors& colors);

    /// The last progress received; 0 until the first one.
    float Progress() const { return _progress; }

    static const eng::AutoRegister Registration;

protected:
    /// Subscribes, for the screen's lifetime, to the level and progress signals and to the
    /// character's colour changes.
    void Awake() override;
    /// Refreshes the level numbers from the player record and the bar from the kept progress.
    void OnEnable() override;

private:
    void SetupColors(const eng::Color& color);

    eng::Ref<eng::Text> _currentLevelText;
    eng::Ref<eng::Text> _nextLevelText;
    eng::Ref<eng::Image> _progressBarImage;
    float _progress = 0.0f;
};

} // namespace sightrun
