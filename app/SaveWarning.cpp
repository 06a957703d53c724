/*
 * Builds a strip of text on its own canvas and keeps its visibility equal to the preference
 * store's last save result. Create makes the root and has Build add the strip beneath it; Update
 * then polls the store and switches only the strip, never the root that carries this component.
 */
#include "app/SaveWarning.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace sightrun::app {

SaveWarning& SaveWarning::Create(eng::Scene& scene)
{
    eng::SceneObject& root = scene.CreateObject("Save Warning");
    root.SetActive(false); // built whole before its first hook runs
    root.AddComponent<eng::Canvas>().SortOrder = SortOrder;
    auto& warning = root.AddComponent<SaveWarning>();
    warning.Build();
    root.SetActive(true);
    return warning;
}

void SaveWarning::Build()
{
    // A strip across the top, a tenth of a phone screen's height, in the canvas's reference pixels.
    eng::SceneObject& strip = Owner().CreateChild("Strip");
    auto& rect = strip.AddComponent<eng::RectTransform>();
    rect.AnchorMin = eng::Vec2(0.0f, 1.0f);
    rect.AnchorMax = eng::Vec2(1.0f, 1.0f);
    rect.Pivot = eng::Vec2(0.5f, 1.0f);
    rect.AnchoredPosition = eng::Vec2(0.0f, -40.0f);
    // Both anchors lie on the top edge, so the width is the canvas's less 80, or 40 free on each
    // side, and the height is 110; a canvas 1000 wide gives a strip of 920.
    rect.SizeDelta = eng::Vec2(-80.0f, 110.0f);
    auto& backdrop = strip.AddComponent<eng::Image>();
    backdrop.SetColor(eng::Color(0.55f, 0.05f, 0.05f, 0.9f));
    backdrop.RaycastTarget = false;

    eng::SceneObject& label = strip.CreateChild("Label");
    auto& labelRect = label.AddComponent<eng::RectTransform>();
    labelRect.AnchorMin = eng::Vec2(0.0f);
    labelRect.AnchorMax = eng::Vec2(1.0f);
    labelRect.SizeDelta = eng::Vec2(0.0f);
    auto& text = label.AddComponent<eng::Text>();
    text.SetText(Message);
    text.FontSize = 46.0f;
    text.Bold = true;
    text.Alignment = eng::TextAnchor::MiddleCenter;
    text.RaycastTarget = false;
    text.SetColor(eng::Color(1.0f));

    strip.SetActive(false);
    _strip = strip;
}

void SaveWarning::Update()
{
    eng::Platform* platform = GetWorld().GetPlatform();
    eng::SceneObject* strip = _strip.Get();
    // Without a platform there is no store to ask, and the strip reference may be empty.
    if (platform == nullptr || strip == nullptr) {
        return;
    }
    const bool failing = platform->Preferences().LastSaveFailed();
    // Acting only on a change logs one line for each spell of failures instead of one per frame.
    if (strip->ActiveSelf() != failing) {
        strip->SetActive(failing);
        if (failing) {
            eng::Log::Warning("Showing the warning that progress cannot be saved");
        }
    }
}

} // namespace sightrun::app
