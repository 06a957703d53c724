#pragma once
// A platform without a window: a fixed frame time and input that the caller scripts. Scripted
// events are reported in the next polled frame, in the order they were scripted.

#include "engine/platform/FingerTracker.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class HeadlessPlatform final : public Platform {
public:
    explicit HeadlessPlatform(float frameSeconds = 1.0f / 60.0f) : _frameSeconds(frameSeconds) {}

    void PollFrame(FrameInput& input) override;
    float NextFrameSeconds() override { return _frameSeconds; }
    void OpenUrl(std::string_view url) override { _openedUrls.emplace_back(url); }
    std::string ApplicationId() const override { return _applicationId; }
    /// The built-in memory store, unless another was given with `SetPreferences`.
    PreferenceStore& Preferences() override { return _preferences ? *_preferences : _memoryPreferences; }
    bool QuitRequested() const override { return _quitRequested; }
    /// 540 x 960 (a portrait phone) unless set with `SetScreenSize`.
    IVec2 ScreenSize() const override { return _screenSize; }

    void SetFrameSeconds(float seconds) { _frameSeconds = seconds; }
    void SetApplicationId(std::string id) { _applicationId = std::move(id); }
    void SetScreenSize(IVec2 size) { _screenSize = size; }
    /// Serves `store` (owned from now on) as the preferences instead of the memory store.
    void SetPreferences(std::unique_ptr<PreferenceStore> store) { _preferences = std::move(store); }
    /// The built-in memory store, for tests that look at what was saved.
    MemoryPreferenceStore& MemoryPreferences() { return _memoryPreferences; }

    /// Puts a finger down at `position` (Began next frame, then Stationary until moved or lifted).
    void PressTouch(Vec2 position, int fingerId = 0);
    void MoveTouch(Vec2 position, int fingerId = 0);
    void ReleaseTouch(int fingerId = 0);
    /// The system takes the touch away (Canceled next frame).
    void CancelTouch(int fingerId = 0);
    bool IsTouching(int fingerId = 0) const;

    void SetFocus(bool hasFocus) { _pendingEvents.push_back({AppEvent::Kind::Focus, hasFocus}); }
    void SetPause(bool paused) { _pendingEvents.push_back({AppEvent::Kind::Pause, paused}); }
    void SetOrientation(DeviceOrientation orientation) { _orientation = orientation; }
    /// Reported in the next polled frame; `QuitRequested` stays true from now on.
    void RequestQuit() { _quitRequested = _quitPending = true; }

    const std::vector<std::string>& OpenedUrls() const { return _openedUrls; }

private:
    float _frameSeconds;
    std::string _applicationId; ///< empty until set
    IVec2 _screenSize{540, 960};
    FingerTracker _fingers;
    std::vector<AppEvent> _pendingEvents;
    DeviceOrientation _orientation = DeviceOrientation::Portrait;
    bool _quitRequested = false;
    bool _quitPending = false;
    std::vector<std::string> _openedUrls;
    MemoryPreferenceStore _memoryPreferences;
    std::unique_ptr<PreferenceStore> _preferences;
};

} // namespace eng
