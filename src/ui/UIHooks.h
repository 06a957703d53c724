#pragma once
// What the interface frame needs from widgets and engine reports that the engine does not offer
// yet: buttons, canvases, the screen's pixel size and the start-up splash. The interface layer
// fills these when it exists; each one is skipped (with the stated fallback) while empty.

#include <functional>

namespace eng {
class Camera;
class SceneObject;
} // namespace eng

namespace sightrun {

/// The drawable size of the screen, in pixels.
struct ScreenPixels {
    int Width = 0;
    int Height = 0;
};

class UIHooks {
public:
    UIHooks() = delete;

    /// Adds `onClick` as a click listener of the button on `button`. Empty: clicks reach nothing.
    static inline std::function<void(eng::SceneObject& button, std::function<void()> onClick)> AddClickListener;
    /// Makes `camera` the rendering camera of the canvas on `canvas`. Empty: the canvas keeps its own.
    static inline std::function<void(eng::SceneObject& canvas, eng::Camera* camera)> SetCanvasCamera;
    /// The screen's size now. Empty: the screen manager keeps its default aspect ratio.
    static inline std::function<ScreenPixels()> ScreenSize;
    /// Whether the engine's start-up splash has finished. Empty: there is no splash, so it has.
    static inline std::function<bool()> IsSplashFinished;

    /// Empties every hook (tests).
    static void Reset();
};

} // namespace sightrun
