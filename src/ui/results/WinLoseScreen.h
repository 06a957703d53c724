#pragma once
// A simple overlay panel with a "won" and a "lost" variant, shown and hidden through static
// operations. The level outcome screens take its place in the game; it stays for tools and tests.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class AutoRegister;
class CanvasGroup;
class SceneObject;
} // namespace eng

namespace sightrun {

class WinLoseScreen : public eng::Component {
public:
    /// Makes the panel opaque, blocking and interactable, with the variant of `win` on.
    static void Show(bool win);
    /// Makes the panel transparent and lets input through.
    static void Hide();

    /// The panel, set at its creation; null before.
    static WinLoseScreen* Instance() { return _instance.Get(); }
    /// Forgets the panel and its group (tests).
    static void ResetStatics();

    static const eng::AutoRegister Registration;

    // Content fields: the two variants.
    eng::Ref<eng::SceneObject> LevelCompleted;
    eng::Ref<eng::SceneObject> LevelFailed;

protected:
    void Awake() override;
    void Start() override;

private:
    static inline eng::Ref<WinLoseScreen> _instance;
    static inline eng::Ref<eng::CanvasGroup> _group;
};

} // namespace sightrun
