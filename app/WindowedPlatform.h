#pragma once
// The window's platform with scripted input mixed in: the timed script and the bot press through
// a headless platform, and what it reports joins what the window reports, so `--script` and
// `--autoplay` drive a windowed run exactly as they drive a headless one. With steady frames the
// game advances by the scripted platform's fixed frame time however long a frame took to draw, and
// frames follow each other unpaced: a scripted run then plays the same on a loaded machine as on
// an idle one, only slower or faster.

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SdlPlatform.h"

namespace sightrun::app {

class WindowedPlatform final : public eng::Platform {
public:
    /// Both must outlive this; preferences are those of `scripted` (where the caller set the store).
    WindowedPlatform(eng::SdlPlatform& window, eng::HeadlessPlatform& scripted, bool steadyFrames)
        : _window(window), _scripted(scripted), _steadyFrames(steadyFrames)
    {}

    /// The window's events and touches first, then the scripted ones. The orientation is the
    /// window's until the script rotates the device; from then on the latest change of either wins.
    void PollFrame(eng::FrameInput& input) override;
    float NextFrameSeconds() override
    {
        return _steadyFrames ? _scripted.NextFrameSeconds() : _window.NextFrameSeconds();
    }
    void OpenUrl(std::string_view url) override { _window.OpenUrl(url); }
    std::string ApplicationId() const override { return _window.ApplicationId(); }
    eng::PreferenceStore& Preferences() override { return _scripted.Preferences(); }
    bool QuitRequested() const override { return _window.QuitRequested() || _scripted.QuitRequested(); }
    eng::IVec2 ScreenSize() const override { return _window.ScreenSize(); }

    eng::SdlPlatform& Window() { return _window; }

private:
    eng::SdlPlatform& _window;
    eng::HeadlessPlatform& _scripted;
    bool _steadyFrames;
    eng::FrameInput _scriptedInput;
    eng::DeviceOrientation _lastWindowOrientation = eng::DeviceOrientation::Unknown;
    eng::DeviceOrientation _lastScriptedOrientation = eng::DeviceOrientation::Portrait;
    eng::DeviceOrientation _orientation = eng::DeviceOrientation::Unknown;
};

} // namespace sightrun::app
