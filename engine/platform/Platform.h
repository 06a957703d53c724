#pragma once
// What the engine asks of the machine it runs on. A headless backend serves tests and headless
// runs; a windowed backend serves play.

#include "engine/platform/FrameInput.h"
#include "engine/platform/PreferenceStore.h"

#include <string>
#include <string_view>

namespace eng {

class Platform {
public:
    virtual ~Platform() = default;

    /// Fills `input` with what happened since the previous call (called once per frame, first).
    virtual void PollFrame(FrameInput& input) = 0;
    /// Real seconds the next frame should cover.
    virtual float NextFrameSeconds() = 0;
    /// Opens a web or store address outside the game.
    virtual void OpenUrl(std::string_view url) = 0;
    /// The application's identifier, as a store knows it.
    virtual std::string ApplicationId() const = 0;
    /// The durable key-value store of this machine; lives as long as the platform.
    virtual PreferenceStore& Preferences() = 0;
    /// True once the user asked the program to end (a window closed); the frame loop then stops
    /// and reports a pause first, so that progress is saved.
    virtual bool QuitRequested() const = 0;
    /// The size of the surface the game draws on, in pixels (a window's drawable size).
    virtual IVec2 ScreenSize() const = 0;
};

} // namespace eng
