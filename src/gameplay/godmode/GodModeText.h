#pragma once
// A pop-up text: each enabled one fades in when `Display` fires, stays for its lifetime and
// fades out. The text label and the opacity group on `Root` draw it: the label is switched on
// while shown and the group carries the fade. Without them the text still keeps its drawing
// switch and its opacity as its own state.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"

namespace eng {
class AutoRegister;
class CanvasGroup;
class Text;
} // namespace eng

namespace sightrun {

class GodModeText final : public eng::Component {
public:
    /// Shows every enabled text; cleared by `GodModeManager::ResetStatics`.
    static inline eng::Event<> Display;

    /// The text's root object.
    eng::Ref<eng::SceneObject> Root;
    /// Group opacity when shown.
    float FadeIn = 1.0f;
    /// Group opacity when hidden.
    float FadeOut = 0.0f;
    /// Seconds of each fade.
    float FadeDuration = 0.15f;
    /// Seconds the text stays shown.
    float Lifetime = 1.5f;

    /// Whether the text's drawing surface is switched on.
    bool TextEnabled() const { return _textEnabled; }
    /// The group opacity now.
    float Opacity() const { return _opacity; }

    static const eng::AutoRegister Registration;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnDisplay();
    void Show();
    void Hide();
    void SetTextEnabled(bool enabled);
    void SetOpacity(float opacity);
    eng::Routine ShowCor();

    // The drawing surface's switch and the opacity group of `Root`.
    bool _textEnabled = false;
    float _opacity = 0.0f;
    eng::Ref<eng::Text> _text;
    eng::Ref<eng::CanvasGroup> _group;
    eng::TweenHandle _fadeInTwenner;
    eng::TweenHandle _fadeOutTweener;
    eng::RoutineHandle _showCor;
};

} // namespace sightrun
