/*
 * Keeps the switch's picture, the stored sound setting and the actual sound in step. Enabling and
 * clicking both go through SetAudio, which changes all of them at once.
 */
#include "ui/lobby/MuteSound.h"

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameValues.h"

namespace sightrun {

const eng::AutoRegister MuteSound::Registration([] {
    eng::Register<MuteSound>("MuteSound")
        .Field("enableSprite", &MuteSound::EnableSprite)
        .Field("disableSprite", &MuteSound::DisableSprite)
        .Field("_image", &MuteSound::_image)
        .Field("_button", &MuteSound::_button);
});

void MuteSound::Awake()
{
    if (eng::Button* button = _button.Get()) {
        button->OnClick.Subscribe(*this, [this] { SwitchAudio(); });
    }
}

void MuteSound::OnEnable()
{
    // Going through SetAudio also applies the stored setting to the sound, not just to the
    // picture.
    SetAudio(GameValues::AudioEnabledData());
}

void MuteSound::SetAudio(bool state)
{
    if (eng::Image* image = _image.Get()) {
        image->SetSprite(state ? EnableSprite : DisableSprite);
    }
    _audioEnabled = state;
    GameValues::SetAudioEnabledData(state);
    GameValues::EnableSound(state);
}

void MuteSound::SwitchAudio()
{
    // Flips the state last set here, which OnEnable has taken from the player record.
    SetAudio(!_audioEnabled);
}

} // namespace sightrun
