#pragma once
// The developer's panel drawn over the game in the windowed run (Dear ImGui): hidden at start
// unless asked, F1 shows and hides it. It shows named sections (options tabs among them) in one
// window and may draw further windows of its own beside it, all only while it is shown.

#include "engine/math/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class SdlPlatform;
struct OptionsTab;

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
    /// Adds a section showing `tab`: a heading per category, a number field per int member (kept
    /// within its range, written as it is edited) and a button per button member. A pressed
    /// button's action waits for `RunPresses`, so it never runs in the middle of drawing.
    void AddOptionsTab(OptionsTab tab);
    /// Runs the actions of the buttons pressed since the last call, in the order pressed; the
    /// owner calls it once per frame where game work may run (before the frame's update).
    void RunPresses();
    /// Adds a window of its own that `draw` makes (Begin to End) each frame the panel is shown.
    void AddWindow(std::function<void()> draw);
    /// Shows the panel when hidden, hides it when shown.
    void Toggle() { _visible = !_visible; }
    void SetVisible(bool visible) { _visible = visible; }
    /// True while the panel is shown.
    bool IsVisible() const { return _visible; }
    /// Feeds one SDL_Event (F1 toggles); true when it is a mouse event the shown panel takes, so
    /// the game must not also see it.
    bool ProcessEvent(const void* sdlEvent);
    /// Draws the panel over whatever is in the frame (nothing while hidden).
    void Render(IVec2 screen);

private:
    struct Section {
        std::string Name;
        std::function<void()> Draw;
    };
    struct State;
    DebugPanel();

    std::unique_ptr<State> _state;
    std::vector<Section> _sections;
    std::vector<std::function<void()>> _windows;
    std::vector<std::function<void()>> _presses;
    bool _visible = false;
};

} // namespace eng
