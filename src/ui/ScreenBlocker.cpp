#include "ui/ScreenBlocker.h"

#include "engine/data/TypeRegistry.h"
#include "ui/UIHooks.h"

namespace sightrun {

const eng::AutoRegister ScreenBlocker::Registration([] {
    eng::Register<ScreenBlocker>("ScreenBlocker")
        .Field("blockOnAwake", &ScreenBlocker::BlockOnAwake)
        .Field("blockOnStart", &ScreenBlocker::BlockOnStart)
        .Field("root", &ScreenBlocker::Root);
});

void ScreenBlocker::Block(bool enable)
{
    if (eng::SceneObject* overlay = Root.Get()) {
        overlay->SetActive(enable);
    }
}

void ScreenBlocker::Awake()
{
    if (BlockOnAwake) {
        Block(false);
        Activate();
    }
}

void ScreenBlocker::OnEnable()
{
    // The wait ends with every disable; while the sequence is active, each enable resumes it, so
    // a blocker switched off and on during the splash still lets the overlay go.
    if (_isActive) {
        StartWaiting();
    }
}

void ScreenBlocker::Start()
{
    if (BlockOnStart) {
        Block(false);
        Activate();
    }
}

void ScreenBlocker::Activate()
{
    if (_isActive) {
        return;
    }
    Block(true);
    _isActive = true;
    // Tested in the same frame, so no overlay is seen once the splash is over.
    if (SplashFinished()) {
        _isActive = false;
        Block(false);
        return;
    }
    // At creation the component is not enabled yet; OnEnable starts the wait then.
    if (IsActiveAndEnabled()) {
        StartWaiting();
    }
}

void ScreenBlocker::StartWaiting()
{
    _waiting.Stop();
    _waiting = eng::StartRoutine(*this, WaitForSplash());
}

eng::Routine ScreenBlocker::WaitForSplash()
{
    while (true) {
        co_await eng::NextFrame{};
        if (SplashFinished()) {
            _isActive = false;
            Block(false);
            co_return;
        }
    }
}

bool ScreenBlocker::SplashFinished()
{
    return !UIHooks::IsSplashFinished || UIHooks::IsSplashFinished();
}

} // namespace sightrun
