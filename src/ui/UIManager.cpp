/*
 * Turns hub signals into operations on one static stack of screens. Awake publishes the instance,
 * prepares two screens, measures the display and then subscribes. A request by type goes through
 * GetScreen to the manager's own map and, on a miss, to CreateScreen, which instantiates the
 * configured template. The stack holds references, so a screen can sit in it twice and an entry
 * can read null once its screen is gone; pointers are therefore tested before use.
 */
#include "ui/UIManager.h"

#include "core/Hub.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/data/TypeRegistry.h"
#include "ui/ScreenContracts.h"
#include "ui/UIHooks.h"
#include "utility/SceneExt.h"

#include <algorithm>

namespace sightrun {
namespace {

// Removes the lowest stack entry naming `screen`, if any.
void EraseLowestEntry(std::vector<eng::Ref<BaseScreen>>& stack, const eng::Ref<BaseScreen>& screen)
{
    // Searches from the bottom: with A, B, A on the stack, erasing A leaves B, A.
    auto found = std::find(stack.begin(), stack.end(), screen);
    if (found != stack.end()) {
        stack.erase(found);
    }
}

} // namespace

const eng::AutoRegister UIManager::Registration([] {
    eng::Register<UIManager>("UIManager")
        .Field("screensRoot", &UIManager::_screensRoot)
        .Field("screensSettings", &UIManager::_screensSettings)
        .Field("waitingScreen", &UIManager::_waitingScreen);
});

void UIManager::Awake()
{
    // Must come before InitScreen, since GetScreen returns null while no instance is set and
    // neither screen would be created.
    Instance = this;
    // Both exist from the start: the level complete screen learns of an unlocked achievement
    // only from a signal fired at the finish, before it is ever shown.
    InitScreen(EScreenType::InGameScreen);
    InitScreen(EScreenType::LevelCompleteScreen);
    if (UIHooks::ScreenSize) {
        const ScreenPixels size = UIHooks::ScreenSize();
        // A window that reports no size yet keeps the default rather than an infinite ratio.
        if (size.Width > 0 && size.Height > 0) {
            // Both sides are cast because integer division would drop the fraction: 1080 by 1920
            // pixels gives about 1.78, not 1.
            _currentAspectRatio = static_cast<float>(size.Height) / static_cast<float>(size.Width);
        }
    }
    SubscribeToHub();
}

void UIManager::SubscribeToHub()
{
    Hub::GoBack.Subscribe(*this, [] { GoBack(); });
    Hub::ShowGDPR.Subscribe(*this, [] { ShowScreen(EScreenType::GDPRScreen); });
    Hub::LevelStarted.Subscribe(*this, [] { ShowScreen(EScreenType::MainMenuScreen); });
    Hub::LevelFailed.Subscribe(*this, [](float progress) {
        // The cast gives null both when no screen could be shown and when the screen lacks the
        // interface, so one test covers both.
        if (auto* failed = dynamic_cast<ILevelFailedScreen*>(ShowScreen(EScreenType::LevelFailedScreen))) {
            failed->SetProgress(progress);
        }
    });
    Hub::LevelComplete.Subscribe(*this, [] { ShowScreen(EScreenType::LevelCompleteScreen); });
    Hub::Continue.Subscribe(*this, [] {
        // Only the failed screen's entry goes. With main menu, in-game, failed on the stack, the
        // hide leaves main menu, in-game, and the show then pushes in-game a second time.
        HideScreen(EScreenType::LevelFailedScreen);
        ShowScreen(EScreenType::InGameScreen);
    });
    Hub::Restart.Subscribe(*this, [] {
        HideAllScreens();
        ShowScreen(EScreenType::MainMenuScreen);
    });
    Hub::ShowRateUs.Subscribe(*this, [](const std::string& reason) {
        if (auto* rateUs = dynamic_cast<IRateUsScreen*>(ShowScreen(EScreenType::RateUsScreen))) {
            rateUs->SetReason(reason);
        }
    });
    Hub::HideRateUs.Subscribe(*this, [] { GoBack(); });
}

BaseScreen* UIManager::TopScreen()
{
    if (!Instance || _screenStack.empty()) {
        return nullptr;
    }
    // Can be null on a stack that is not empty, when the top screen has been destroyed.
    return _screenStack.back().Get();
}

bool UIManager::GameUIEnabled()
{
    const BaseScreen* top = TopScreen();
    return top != nullptr && top->ScreenType() == EScreenType::InGameScreen;
}

eng::SceneObject* UIManager::ScreensRoot()
{
    const UIManager* manager = Instance.Get();
    return manager != nullptr ? manager->_screensRoot.Get() : nullptr;
}

float UIManager::CurrentAspectRatio()
{
    const UIManager* manager = Instance.Get();
    return manager != nullptr ? manager->_currentAspectRatio : DefaultAspectRatio;
}

BaseScreen* UIManager::GetScreen(EScreenType type)
{
    UIManager* manager = Instance.Get();
    if (manager == nullptr) {
        return nullptr;
    }
    const auto found = manager->_instantiatedScreens.find(type);
    // An entry whose screen has been destroyed counts as a miss, so the screen is created anew and
    // the entry overwritten.
    if (found != manager->_instantiatedScreens.end() && found->second) {
        return found->second.Get();
    }
    return manager->CreateScreen(type);
}

BaseScreen* UIManager::CreateScreen(EScreenType type)
{
    const auto existing = _instantiatedScreens.find(type);
    if (existing != _instantiatedScreens.end() && existing->second) {
        // Null here means "already there", not a failure; GetScreen is the call that hands out an
        // existing screen.
        return nullptr;
    }
    const ScreenData* entry = _screensSettings ? _screensSettings->Find(type) : nullptr;
    if (entry == nullptr || !entry->ScreenPrefab) {
        eng::Log::Error("{}no screen template for {}", SceneExt::ComponentName(*this), ToString(type));
        return nullptr;
    }
    eng::Transform* parent = _screensRoot ? &_screensRoot->GetTransform() : nullptr;
    eng::SceneObject* copy = GetWorld().Instantiate(entry->ScreenPrefab, parent, false);
    if (copy == nullptr) {
        return nullptr;
    }
    auto* screen = copy->GetComponent<BaseScreen>();
    if (screen == nullptr) {
        // A copy without a screen would only litter the interface: drop it.
        eng::Log::Error("{}template '{}' for {} has no BaseScreen on its root", SceneExt::ComponentName(*this),
                        entry->ScreenPrefab->Path(), ToString(type));
        GetWorld().Destroy(*copy);
        return nullptr;
    }
    // HideScreen and GameUIEnabled recognise a screen by this type, so it is set before the screen
    // is handed out.
    screen->SetScreenType(type);
    _instantiatedScreens[type] = screen;
    return screen;
}

void UIManager::InitScreen(EScreenType type)
{
    if (BaseScreen* screen = GetScreen(type)) {
        screen->HideInstant();
    }
}

BaseScreen* UIManager::ShowScreen(EScreenType type)
{
    // Resolved before the top is touched; otherwise a missing template would hide the current
    // screen and put nothing in its place.
    BaseScreen* screen = GetScreen(type);
    if (screen == nullptr) {
        return nullptr;
    }
    if (BaseScreen* top = TopScreen()) {
        top->Hide();
    }
    // Pushed before it is shown, so a screen that its Show() opens lands above it.
    _screenStack.emplace_back(screen);
    screen->Show();
    return screen;
}

void UIManager::HideScreen(EScreenType type)
{
    if (!Instance) {
        return;
    }
    // Walks by index because the Hide() below may push a screen and reallocate the vector, which
    // would invalidate an iterator.
    for (std::size_t i = 0; i < _screenStack.size(); ++i) {
        BaseScreen* screen = _screenStack[i].Get();
        if (screen == nullptr || screen->ScreenType() != type) {
            continue;
        }
        screen->Hide();
        // Hide() may have opened or closed screens; remove this screen's entry, not whatever
        // now sits at its old index.
        if (i < _screenStack.size() && _screenStack[i].Get() == screen) {
            _screenStack.erase(_screenStack.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            EraseLowestEntry(_screenStack, screen);
        }
        return;
    }
}

void UIManager::GoBack()
{
    if (!Instance || _screenStack.empty()) {
        return;
    }
    if (BaseScreen* top = TopScreen()) {
        top->Hide();
    }
    if (_screenStack.empty()) {
        return; // the hide emptied the stack itself
    }
    // The top after the hide: normally the one just hidden, but its Hide() may have pushed another.
    const eng::Ref<BaseScreen> hidden = _screenStack.back();
    // A screen stacked twice loses its lower entry: A, B, A becomes B, A, and the screen just
    // hidden is shown again.
    EraseLowestEntry(_screenStack, hidden);
    if (BaseScreen* below = TopScreen()) {
        below->Show();
    }
}

void UIManager::HideAllScreens()
{
    if (!Instance || _screenStack.empty()) {
        return;
    }
    if (BaseScreen* top = TopScreen()) {
        top->Hide();
    }
    EmptyStack();
}

void UIManager::EmptyStack()
{
    if (!Instance) {
        return;
    }
    _screenStack.clear();
}

void UIManager::HideWaitingScreen()
{
    UIManager* manager = Instance.Get();
    if (manager == nullptr) {
        return;
    }
    // Hidden directly through its own reference; the stack is left as it is.
    if (BaseScreen* waiting = manager->_waitingScreen.Get()) {
        waiting->Hide();
    }
}

void UIManager::ResetStatics()
{
    // Cleared directly, since EmptyStack does nothing once the manager is gone and would leave old
    // entries behind.
    _screenStack.clear();
    Instance.Reset();
}

} // namespace sightrun
