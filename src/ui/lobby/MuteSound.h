#pragma once
// The sound switch: shows the player's sound setting, and switching it changes the persisted
// setting and the master volume together.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace eng {
class AutoRegister;
class Button;
class Image;
} // namespace eng

namespace sightrun {

class MuteSound : public eng::Component {
public:
    /// Sprite names of the sheet shown while sound is on and off.
    std::string EnableSprite;
    std::string DisableSprite;

    bool AudioEnabled() const { return _audioEnabled; }

    /// Shows the picture of `state`, stores it in the player record and sets the master volume
    /// to 1 (on) or 0 (off).
    void SetAudio(bool state);
    /// Flips the switch; the toggle button's click calls it.
    void SwitchAudio();

    static const eng::AutoRegister Registration;

protected:
    /// Binds the toggle button's click to `SwitchAudio`.
    void Awake() override;
    /// Takes the setting from the player record.
    void OnEnable() override;

private:
    eng::Ref<eng::Image> _image;
    /// The toggle button whose click calls `SwitchAudio`.
    eng::Ref<eng::Button> _button;
    bool _audioEnabled = true;
};

} // namespace sightrun
