#include "engine/platform/SdlPlatform.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/FingerTracker.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <vector>

namespace eng {

namespace {

/// The mouse's left button is one finger of its own, beside the touch devices' (SDL keeps this
/// device id for touches it makes up from the mouse, which are switched off).
constexpr FingerKey MouseFinger{SDL_MOUSE_TOUCHID, 0};

FingerKey TouchFinger(const SDL_TouchFingerEvent& event)
{
    return FingerKey{event.touchId, event.fingerId};
}

double Seconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

std::string Truncated(std::string_view text)
{
    constexpr std::size_t Limit = 200;
    return text.size() <= Limit ? std::string(text) : std::string(text.substr(0, Limit)) + "...";
}

/// Starts SDL's video and loads the OpenGL driver, once for the life of the process: the driver
/// keeps state of its own in the library, which unloading (with each window, or at a subsystem
/// quit) would throw away only to build it again for the next window.
bool StartVideo(std::string& error)
{
    static bool started = false;
    if (started) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = fmt::format("Cannot open a window: {}", SDL_GetError());
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a player would see nothing,
    // so that counts as no window unless those drivers were asked for by name.
    const std::string_view driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        error = fmt::format("Cannot open a window: no display found (only SDL's '{}' video driver started)", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = fmt::format("Cannot load the OpenGL library: {}", SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    started = true;
    return true;
}

} // namespace

struct SdlPlatform::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    FingerTracker fingers;
    std::vector<AppEvent> events;
    bool hasFocus = true;
    bool paused = false;
    bool quitPending = false;
    int refreshRate = 0;
    double lastFrameTime = -1.0;

    void Press(FingerKey key, Vec2 position) { fingers.Press(key, position, fingers.LowestFreeId()); }

    void Release(FingerKey key, Vec2 position)
    {
        fingers.Move(key, position);
        fingers.Release(key);
    }

    void SetFocus(bool focus)
    {
        if (focus != hasFocus) {
            hasFocus = focus;
            events.push_back({AppEvent::Kind::Focus, focus});
            if (!focus) {
                // The system took the screen away: every finger still down ends.
                fingers.CancelAll();
            }
        }
    }

    void SetPaused(bool pause)
    {
        if (pause != paused) {
            paused = pause;
            events.push_back({AppEvent::Kind::Pause, pause});
            if (pause) {
                fingers.CancelAll();
            }
        }
    }

    IVec2 DrawableSize() const
    {
        IVec2 size{0, 0};
        SDL_GL_GetDrawableSize(window, &size.x, &size.y);
        return size;
    }

    IVec2 WindowSize() const
    {
        IVec2 size{0, 0};
        SDL_GetWindowSize(window, &size.x, &size.y);
        return size;
    }

    /// A mouse position (window points, origin top left) in drawable pixels, origin bottom left.
    Vec2 FromWindowPoint(int x, int y) const
    {
        const Vec2 points = Vec2(glm::max(WindowSize(), IVec2(1)));
        const Vec2 pixels = Vec2(DrawableSize());
        const Vec2 scale = pixels / points;
        return {static_cast<float>(x) * scale.x, pixels.y - static_cast<float>(y) * scale.y};
    }

    /// A touch position (0..1 across the window, origin top left) in drawable pixels, origin
    /// bottom left.
    Vec2 FromNormalized(float x, float y) const
    {
        const Vec2 pixels = Vec2(DrawableSize());
        return {x * pixels.x, (1.0f - y) * pixels.y};
    }

    /// Makes the window and its context with the GL attributes set now; false with `error` saying
    /// why, leaving neither behind.
    bool Open(const std::string& title, IVec2 size, Uint32 flags, std::string& error)
    {
        window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
        if (window == nullptr) {
            error = fmt::format("Cannot open a window: {}", SDL_GetError());
            return false;
        }
        context = SDL_GL_CreateContext(window);
        if (context == nullptr) {
            error = fmt::format("Cannot create an OpenGL 3.3 core context: {}", SDL_GetError());
            SDL_DestroyWindow(window);
            window = nullptr;
            return false;
        }
        return true;
    }

    void Handle(const SDL_Event& event);
    void HandleWindowEvent(const SDL_WindowEvent& event);
};

void SdlPlatform::State::HandleWindowEvent(const SDL_WindowEvent& event)
{
    if (event.windowID != SDL_GetWindowID(window)) {
        return;
    }
    switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocus(true); break;
    case SDL_WINDOWEVENT_FOCUS_LOST: SetFocus(false); break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: SetPaused(true); break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: SetPaused(false); break;
    case SDL_WINDOWEVENT_CLOSE: quitPending = true; break;
    default: break;
    }
}

void SdlPlatform::State::Handle(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING: quitPending = true; break;
    case SDL_APP_WILLENTERBACKGROUND: SetPaused(true); break;
    case SDL_APP_DIDENTERFOREGROUND: SetPaused(false); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(event.window); break;
    // Mouse events that SDL makes up from touches are skipped: the touches come on their own.
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            Press(MouseFinger, FromWindowPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            Release(MouseFinger, FromWindowPoint(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            fingers.Move(MouseFinger, FromWindowPoint(event.motion.x, event.motion.y));
        }
        break;
    case SDL_FINGERDOWN: Press(TouchFinger(event.tfinger), FromNormalized(event.tfinger.x, event.tfinger.y)); break;
    case SDL_FINGERMOTION:
        fingers.Move(TouchFinger(event.tfinger), FromNormalized(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP: Release(TouchFinger(event.tfinger), FromNormalized(event.tfinger.x, event.tfinger.y)); break;
    default: break;
    }
}

SdlPlatform::SdlPlatform() : _state(std::make_unique<State>()) {}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const SdlWindowSettings& settings, std::string& error)
{
    // Touches are read as touches; the mouse and touch must not each be reported as the other.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (!StartVideo(error)) {
        return nullptr;
    }
    std::unique_ptr<SdlPlatform> platform(new SdlPlatform());
    platform->_applicationId = settings.ApplicationId;
    State& state = *platform->_state;

#ifdef __EMSCRIPTEN__
    // In the browser: WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // A portrait window taller than the screen would be cut off: shrink it, keeping the aspect.
    IVec2 size = glm::max(settings.Size, IVec2(1));
    SDL_Rect usable{};
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        const float fit = std::min({1.0f, static_cast<float>(usable.w) / static_cast<float>(size.x),
                                    static_cast<float>(usable.h) / static_cast<float>(size.y)});
        size = glm::max(IVec2(Vec2(size) * fit), IVec2(1));
    }
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // Multisampling is asked for first; a driver without such a framebuffer refuses the window or
    // its context, and then both are made again without it.
    const bool multisample = settings.Samples > 1;
    for (const bool withSamples : {multisample, false}) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, withSamples ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, withSamples ? settings.Samples : 0);
        if (!state.Open(settings.Title, size, flags, error) && withSamples) {
            Log::Info("No {}x multisampling ({}); opening the window without it", settings.Samples, error);
            error.clear();
            continue;
        }
        break;
    }
    if (state.context == nullptr) {
        return nullptr;
    }
    SDL_GL_MakeCurrent(state.window, state.context);
    platform->_vsync = settings.Vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!platform->_vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    SDL_DisplayMode mode{};
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(state.window), 0), &mode) == 0) {
        state.refreshRate = mode.refresh_rate;
    }
    int buffers = 0;
    int samples = 0;
    if (SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers) == 0 && buffers > 0 &&
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples) == 0) {
        platform->_samples = std::max(samples, 0);
    }
    const IVec2 drawable = state.DrawableSize();
    Log::Info("Window open ({}): {}x{} points, {}x{} pixels, vsync {}, display refresh {} Hz, multisampling {}",
              SDL_GetCurrentVideoDriver(), size.x, size.y, drawable.x, drawable.y, platform->_vsync ? "on" : "off",
              state.refreshRate, platform->_samples > 1 ? fmt::format("{}x", platform->_samples) : "off");
    return platform;
}

SdlPlatform::~SdlPlatform()
{
    if (_state->context != nullptr) {
        SDL_GL_DeleteContext(_state->context);
    }
    if (_state->window != nullptr) {
        SDL_DestroyWindow(_state->window);
    }
    // Video stays started for the next window (see StartVideo); the process's end closes it.
}

void SdlPlatform::PollFrame(FrameInput& input)
{
    State& s = *_state;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Only pointer events may be taken: the window's state must always reach the game.
        const bool taken = _eventHook && _eventHook(&event) &&
                           (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                            event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL);
        if (!taken) {
            s.Handle(event);
        }
    }
    input.BeginFrame();
    input.AppEvents.swap(s.events);
    s.events.clear();
    const IVec2 drawable = s.DrawableSize();
    input.Orientation = drawable.x > drawable.y ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait;
    if (s.quitPending) {
        s.quitPending = false;
        _quitRequested = input.QuitRequested = true;
    }

    s.fingers.Report(input.Touches);
}

float SdlPlatform::NextFrameSeconds()
{
    State& s = *_state;
    const int target = Time::TargetFrameRate();
    double now = Seconds();
    if (s.lastFrameTime < 0.0) {
        s.lastFrameTime = now;
        return target > 0 ? 1.0f / static_cast<float>(target) : 1.0f / 60.0f;
    }
#ifdef __EMSCRIPTEN__
    // The browser calls each frame from its animation frame, which paces the frames itself; a
    // wait here would only hold up the page.
    const bool vsyncPaces = true;
#else
    // Vsync at about the target rate already waited in the swap; waiting again would miss refreshes.
    const bool vsyncPaces = _vsync && s.refreshRate > 0 && std::abs(s.refreshRate - target) <= 2;
#endif
    if (target > 0 && !vsyncPaces) {
        const double due = s.lastFrameTime + 1.0 / target;
        if (due - now > 0.002) {
            SDL_Delay(static_cast<Uint32>((due - now - 0.001) * 1000.0));
        }
        while ((now = Seconds()) < due) {
            // The last millisecond is waited out here: SDL_Delay wakes up too late for it.
        }
    }
    const double delta = now - s.lastFrameTime;
    s.lastFrameTime = now;
    return static_cast<float>(delta);
}

bool SdlPlatform::IsOpenableUrl(std::string_view url)
{
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    if (std::any_of(url.begin(), url.end(),
                    [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; })) {
        return false;
    }
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return scheme == "http" || scheme == "https" || scheme == "market";
}

void SdlPlatform::OpenUrl(std::string_view url)
{
    // The address comes from outside the program (remote configuration, content): only web and
    // store addresses leave it.
    if (!IsOpenableUrl(url)) {
        Log::Warning("Refusing to open '{}': only http, https and market addresses are opened", Truncated(url));
        return;
    }
    const std::string address(url);
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Cannot open '{}': {}", Truncated(url), SDL_GetError());
    }
}

IVec2 SdlPlatform::ScreenSize() const
{
    return _state->DrawableSize();
}

IVec2 SdlPlatform::WindowSize() const
{
    return _state->WindowSize();
}

void* SdlPlatform::NativeWindow() const
{
    return _state->window;
}

void SdlPlatform::Present()
{
    SDL_GL_SwapWindow(_state->window);
}

} // namespace eng
