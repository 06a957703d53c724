#pragma once
// The platform of a desktop window (SDL2): a resizable portrait window with an OpenGL 3.3 core
// context, the left mouse button and real touches as fingers, focus and pause from the window's
// state, and frames paced to `Time::TargetFrameRate()`.

#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace eng {

struct SdlWindowSettings {
    std::string Title;         ///< the window's caption
    IVec2 Size{540, 960};      ///< screen points; shrunk (keeping the aspect) to fit the display
    std::string ApplicationId; ///< what `ApplicationId()` reports
    bool Hidden = false;       ///< a window that is never shown (tests that only need the context)
    bool Vsync = true;         ///< ask for swaps at the display's refresh
    /// Samples per pixel to ask for (smooths the edges of distant geometry); a driver that refuses
    /// them gets a window without multisampling. 0 or 1: none.
    int Samples = 4;
};

class SdlPlatform final : public Platform {
public:
    /// Opens the window and makes its GL context current; null with `error` saying why (no
    /// display, no OpenGL 3.3) — the caller can then run headless.
    static std::unique_ptr<SdlPlatform> Create(const SdlWindowSettings& settings, std::string& error);
    /// Closes the window and its context (the context must not be used afterwards).
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    /// Drains the window's events: focus and pause changes in order, one report per finger
    /// (positions in drawable pixels, origin bottom left), orientation from the window's aspect.
    void PollFrame(FrameInput& input) override;
    /// Waits until the frame started one target period after the previous one (unless vsync at
    /// that rate already waited in `Present`), then returns the real seconds since that one.
    float NextFrameSeconds() override;
    /// Hands http, https and market addresses to the system; anything else is logged and refused.
    void OpenUrl(std::string_view url) override;
    std::string ApplicationId() const override { return _applicationId; }
    /// The built-in memory store, unless another was given with `SetPreferences`.
    PreferenceStore& Preferences() override { return _preferences ? *_preferences : _memoryPreferences; }
    /// True once the window was closed (or the system asked the program to end).
    bool QuitRequested() const override { return _quitRequested; }
    /// The drawable size in pixels (larger than the window's size on high-density screens).
    IVec2 ScreenSize() const override;

    /// Shows the frame drawn into the context (swaps the buffers).
    void Present();
    /// Serves `store` (owned from now on) as the preferences instead of the memory store.
    void SetPreferences(std::unique_ptr<PreferenceStore> store) { _preferences = std::move(store); }
    /// The window's size in screen points.
    IVec2 WindowSize() const;
    /// True when the swaps wait for the display's refresh.
    bool VsyncEnabled() const { return _vsync; }
    /// Samples per pixel of the window's framebuffer: 0 without multisampling.
    int Samples() const { return _samples; }
    /// The SDL_Window, for overlays that draw into it (the debug panel).
    void* NativeWindow() const;
    /// Sees every SDL_Event (as `const SDL_Event*`) before the platform; returning true keeps the
    /// event from the game (an overlay under the pointer took it). Null: none.
    void SetEventHook(std::function<bool(const void* sdlEvent)> hook) { _eventHook = std::move(hook); }

    /// True for an address `OpenUrl` hands on: scheme http, https or market (any case), and no
    /// spaces or control characters.
    static bool IsOpenableUrl(std::string_view url);

private:
    struct State;
    SdlPlatform();

    std::unique_ptr<State> _state;
    std::string _applicationId;
    bool _vsync = false;
    int _samples = 0;
    bool _quitRequested = false;
    MemoryPreferenceStore _memoryPreferences;
    std::unique_ptr<PreferenceStore> _preferences;
    std::function<bool(const void*)> _eventHook;
};

} // namespace eng
