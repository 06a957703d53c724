#pragma once
// The simulated network's video as the player sees it: a full-screen panel above every other
// canvas that swallows touches, a countdown, whether the video is personalised (the user's consent
// as passed to the network), a "Learn more" button and a close button that shows once closing is
// available. It only mirrors `SimulatedAdNetwork::Overlay()` and forwards the two
// buttons; the network decides everything.
//
//     auto network = std::make_shared<SimulatedAdNetwork>(settings);
//     SimulatedAdOverlay::Create(*world.FindScene("Game"), network);

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string_view>

namespace eng {

class Scene;
class SceneObject;
class SimulatedAdNetwork;

class SimulatedAdOverlay final : public Component {
public:
    /// Draw order of the overlay's canvas: above the game's screens.
    static constexpr int SortOrder = 1000;

    /// Builds the overlay as a root object of `scene` for `network`, which it watches without
    /// keeping alive (the panel stays hidden once the network is gone).
    static SimulatedAdOverlay& Create(Scene& scene, const std::shared_ptr<SimulatedAdNetwork>& network);

    /// The full-screen panel, shown while a video plays.
    SceneObject* Panel() const { return _panel.Get(); }
    /// The close button's object, shown while closing is available.
    SceneObject* CloseButton() const { return _closeButton.Get(); }
    /// The "Learn more" button's object.
    SceneObject* LearnMoreButton() const { return _learnMoreButton.Get(); }
    /// The countdown label.
    Text* Countdown() const { return _countdown.Get(); }
    /// The label saying whether the video is personalised.
    Text* Personalisation() const { return _personalisation.Get(); }

    static constexpr std::string_view PersonalisedText = "Personalised ad";
    static constexpr std::string_view NotPersonalisedText = "Non-personalised ad (no consent)";

protected:
    void Update() override;

private:
    void Build();

    std::weak_ptr<SimulatedAdNetwork> _network;
    Ref<SceneObject> _panel;
    Ref<SceneObject> _closeButton;
    Ref<SceneObject> _learnMoreButton;
    Ref<Text> _countdown;
    Ref<Text> _personalisation;
    /// Whole seconds last written to the countdown, so that the text changes once a second.
    int _shownSeconds = -1;
};

} // namespace eng
