#pragma once
// The developer's panel drawn over the game in the windowed run (Dear ImGui): hidden at start,
// F1 shows and hides it, and later work adds its options as named sections.

#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SdlPlatform;

class DebugPanel {
public:
    /// Starts the panel on `window`'s GL context (current on this thread); null with `error`
    /// saying why.
    static std::unique_ptr<DebugPanel> Create(SdlPlatform& window, std::string& error);
    /// Releases the panel's GL objects (the window's context must still be current).
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    /// Adds a collapsible section whose widgets `draw` makes each frame the panel is shown.
    void AddSection(std::string name, std::function<void()> draw);
    /// Shows the panel when hidden, hides it when shown.
    void Toggle() { _visible = !_visible; }
    /// True while the panel is shown.
    bool IsVisible() const { return _visible; }
    /// Feeds one SDL_Event (F1 toggles); true when it is a mouse event the shown panel takes, so
    /// the game must not also see it.
    bool ProcessEvent(const void* sdlEvent);
    /// Draws the panel over whatever is in the frame (nothing while hidden).
    void Render(IVec2 screen);

private:
    struct Section {
        std::string name;
        std::function<void()> draw;
    };
    struct State;
    DebugPanel();

    std::unique_ptr<State> _state;
    std::vector<Section> _sections;
    bool _visible = false;
};

} // namespace eng
