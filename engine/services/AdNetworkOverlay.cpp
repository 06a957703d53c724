/*
 * Builds a fixed tree of widgets once, then polls the network's overlay state on each update and
 * writes only what differs into them. `Create` sets up the root, canvas and component and runs
 * `Build`, which keeps references to the widgets that `Update` changes later. Clicks go the other
 * way: a button calls the network, and the result shows when a later `Update` reads the changed
 * state. The network is held weakly, so both directions lock it first and do nothing once it is
 * gone.
 */
#include "engine/services/AdNetworkOverlay.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdNetworkSimulated.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace eng {
namespace {

// Used in two ways here: anchors 0 to 1 with zero size stretch the rect over its parent, while
// equal anchors pin a rect of the given size to one point of the parent.
RectTransform& Place(SceneObject& object, Vec2 anchorMin, Vec2 anchorMax, Vec2 position, Vec2 size)
{
    auto& rect = object.AddComponent<RectTransform>();
    rect.AnchorMin = anchorMin;
    rect.AnchorMax = anchorMax;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return rect;
}

Text& AddLabel(SceneObject& parent, std::string name, std::string text, float fontSize)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    auto& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.FontSize = fontSize;
    label.Alignment = TextAnchor::MiddleCenter;
    // The label is stretched over its whole parent, so as a raycast target it could catch touches
    // meant for the button beneath it.
    label.RaycastTarget = false;
    return label;
}

Button& AddButton(SceneObject& parent, std::string name, std::string caption, Vec2 anchor, Vec2 position)
{
    SceneObject& object = parent.CreateChild(std::move(name));
    Place(object, anchor, anchor, position, Vec2(360.0f, 120.0f));
    object.AddComponent<Image>().SetColor(Color(0.25f, 0.25f, 0.3f, 1.0f));
    auto& button = object.AddComponent<Button>();
    AddLabel(object, "Caption", std::move(caption), 44.0f);
    return button;
}

} // namespace

SimulatedAdOverlay& SimulatedAdOverlay::Create(Scene& scene, const std::shared_ptr<SimulatedAdNetwork>& network)
{
    SceneObject& root = scene.CreateObject("Simulated Ad Overlay");
    root.SetActive(false); // built whole before its first hook runs
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SortOrder = SortOrder;
    auto& overlay = root.AddComponent<SimulatedAdOverlay>();
    // Set while the root is still inactive, so the first `Update` already has a network to read.
    overlay._network = network;
    overlay.Build();
    root.SetActive(true);
    return overlay;
}

void SimulatedAdOverlay::Build()
{
    SceneObject& panel = Owner().CreateChild("Panel");
    Place(panel, Vec2(0.0f), Vec2(1.0f), Vec2(0.0f), Vec2(0.0f));
    // The backdrop is a raycast target, so touches meant for the game under the video stop here.
    panel.AddComponent<Image>().SetColor(Color(0.05f, 0.05f, 0.08f, 0.96f));
    _panel = panel;

    SceneObject& title = panel.CreateChild("Title");
    Place(title, Vec2(0.5f, 0.7f), Vec2(0.5f, 0.7f), Vec2(0.0f), Vec2(1000.0f, 200.0f));
    AddLabel(title, "Label", "Rewarded video (simulated)", 60.0f);

    SceneObject& countdown = panel.CreateChild("Countdown");
    Place(countdown, Vec2(0.5f), Vec2(0.5f), Vec2(0.0f), Vec2(1000.0f, 200.0f));
    _countdown = AddLabel(countdown, "Label", "", 96.0f);

    SceneObject& personalisation = panel.CreateChild("Personalisation");
    Place(personalisation, Vec2(0.5f, 0.6f), Vec2(0.5f, 0.6f), Vec2(0.0f), Vec2(1000.0f, 120.0f));
    _personalisation = AddLabel(personalisation, "Label", "", 40.0f);

    Button& learnMore = AddButton(panel, "Learn More", "Learn more", Vec2(0.5f, 0.25f), Vec2(0.0f));
    // The network is locked anew for each click, so the button neither keeps it alive nor calls
    // one that is gone.
    Bind(learnMore.OnClick.Subscribe([this] {
        if (const auto network = _network.lock()) {
            network->ClickLearnMore();
        }
    }));
    _learnMoreButton = learnMore.Owner();
    // Anchored at the corner (1, 1); the negative offset moves the button inwards from there.
    Button& close = AddButton(panel, "Close", "Close", Vec2(1.0f, 1.0f), Vec2(-220.0f, -100.0f));
    Bind(close.OnClick.Subscribe([this] {
        if (const auto network = _network.lock()) {
            network->Close();
        }
    }));
    _closeButton = close.Owner();

    // Hidden until `Update` sees a video, which then counts as a change and goes through the same
    // branch as later ones.
    panel.SetActive(false);
}

void SimulatedAdOverlay::Update()
{
    // The locked pointer lives to the end of the call, which keeps the `state` reference below
    // valid.
    const auto network = _network.lock();
    const bool showing = network && network->Overlay().Showing;
    if (SceneObject* panel = _panel.Get(); panel != nullptr && panel->ActiveSelf() != showing) {
        panel->SetActive(showing);
        // -1 is no count a running video reaches, so the next countdown text is written even if
        // its number equals the last one shown.
        _shownSeconds = -1;
    }
    if (!showing) {
        return;
    }
    const AdOverlayState& state = network->Overlay();
    if (Text* personalisation = _personalisation.Get()) {
        const std::string_view text = state.Personalised ? PersonalisedText : NotPersonalisedText;
        if (personalisation->GetText() != text) {
            personalisation->SetText(std::string(text));
        }
    }
    // Runs in the same update that shows the panel, so a button left visible by the previous video
    // is hidden again at once.
    if (SceneObject* close = _closeButton.Get(); close != nullptr && close->ActiveSelf() != state.CloseAvailable) {
        close->SetActive(state.CloseAvailable);
    }
    // Rounds up, so 4.2 seconds left reads "5 s" and 0.1 reads "1 s". The count reaches 0 only
    // when the video is over, the step in which the network also sets `RewardGranted`, so that
    // write picks the reward text.
    const int seconds = static_cast<int>(std::ceil(state.RemainingSeconds));
    if (Text* countdown = _countdown.Get(); countdown != nullptr && seconds != _shownSeconds) {
        _shownSeconds = seconds;
        countdown->SetText(state.RewardGranted ? std::string("Reward granted") : std::to_string(seconds) + " s");
    }
}

} // namespace eng
