#pragma once
// A game world for the interface tests: the interface statics cleared, content read from the
// tests' own screen templates, and a screen that journals what the manager asks of it.

#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Content.h"
#include "engine/data/TypeRegistry.h"
#include "tests/game/GameFixture.h"
#include "tests/game/utility/ContentField.h"
#include "ui/BaseScreen.h"
#include "ui/ScreenContracts.h"
#include "ui/ScreensSettings.h"
#include "ui/UIManager.h"
#include "ui/UIStatics.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sightrun::test {

/// Writes "Show <type>" and "Hide <type>" to `Journal`, keeps what the manager hands over, and
/// runs a test's action after its own show.
class RecordingScreen : public BaseScreen, public ILevelFailedScreen, public IRateUsScreen {
public:
    static inline std::vector<std::string> Journal;
    static inline std::map<EScreenType, std::function<void()>> AfterShow;

    void Show() override
    {
        Journal.push_back(std::string("Show ") + ToString(ScreenType()));
        BaseScreen::Show();
        if (auto action = AfterShow.find(ScreenType()); action != AfterShow.end()) {
            action->second();
        }
    }
    void Hide() override
    {
        Journal.push_back(std::string("Hide ") + ToString(ScreenType()));
        BaseScreen::Hide();
    }
    void SetProgress(float progress) override { Progress = progress; }
    void SetReason(const std::string& reason) override { Reason = reason; }

    bool IsOn() const { return Owner().ActiveSelf(); }

    float Progress = -1.0f;
    std::string Reason;
    /// Whether the root was on when `OnShowBegin` ran, and off when `OnHideBegin` ran.
    bool OnWhenShowBegan = false;
    bool OnWhenHideBegan = false;

    static inline const eng::AutoRegister Registration{
        [] { eng::Register<RecordingScreen>("RecordingScreen").Base<BaseScreen>(); }};

protected:
    void OnShowBegin() override { OnWhenShowBegan = IsOn(); }
    void OnHideBegin() override { OnWhenHideBegan = IsOn(); }
};

class UIFixture : public GameFixture {
protected:
    UIFixture()
    {
        UIStatics::Reset();
        RecordingScreen::Journal.clear();
        RecordingScreen::AfterShow.clear();
        eng::Content::SetRoot(SIGHTRUN_UI_TEST_CONTENT);
    }

    ~UIFixture() override
    {
        RecordingScreen::AfterShow.clear();
        UIStatics::Reset();
    }

    /// Every screen type the game shows.
    static inline const std::vector<EScreenType> ShownTypes{
        EScreenType::MainMenuScreen,      EScreenType::AchievementScreen, EScreenType::LevelFailedScreen,
        EScreenType::InGameScreen,        EScreenType::GDPRScreen,        EScreenType::ShopScreen,
        EScreenType::LevelCompleteScreen, EScreenType::RateUsScreen,
    };

    /// A configuration mapping each of `types` to the template at `templatePath`.
    static std::shared_ptr<ScreensSettings> SettingsFor(const std::vector<EScreenType>& types,
                                                        const std::string& templatePath = "templates/Screens/Recording")
    {
        auto settings = std::make_shared<ScreensSettings>();
        for (EScreenType type : types) {
            settings->ScreensPrefabs.push_back({type, eng::AssetDatabase::LoadTemplate(templatePath)});
        }
        return settings;
    }

    /// A manager with its fields set before creation, as the loader does, and a screens root.
    UIManager& CreateManager(std::shared_ptr<ScreensSettings> settings)
    {
        eng::SceneObject& object = GameScene->CreateObject("Interface");
        ScreensRootObject = &object.CreateChild("Screens");
        object.SetActive(false);
        auto& manager = object.AddComponent<UIManager>();
        ContentField<eng::Ref<eng::SceneObject>>(manager, "screensRoot") = ScreensRootObject;
        ContentField<std::shared_ptr<ScreensSettings>>(manager, "screensSettings") = std::move(settings);
        object.SetActive(true);
        return manager;
    }

    UIManager& CreateManager() { return CreateManager(SettingsFor(ShownTypes)); }

    static RecordingScreen& Screen(EScreenType type)
    {
        auto* screen = dynamic_cast<RecordingScreen*>(UIManager::GetScreen(type));
        EXPECT_NE(screen, nullptr) << ToString(type);
        return *screen;
    }

    /// The stack as type names, bottom first.
    static std::vector<std::string> StackTypes()
    {
        std::vector<std::string> types;
        for (const auto& screen : UIManager::ScreenStack()) {
            types.emplace_back(screen ? ToString(screen->ScreenType()) : "(gone)");
        }
        return types;
    }

    /// The types of the created screens whose root is on.
    std::vector<std::string> ScreensOn() const
    {
        std::vector<std::string> on;
        for (std::size_t i = 0; i < ScreensRootObject->ChildCount(); ++i) {
            const eng::SceneObject& child = ScreensRootObject->Child(i);
            if (const auto* screen = child.GetComponent<BaseScreen>(); screen != nullptr && child.ActiveSelf()) {
                on.emplace_back(ToString(screen->ScreenType()));
            }
        }
        return on;
    }

    eng::SceneObject* ScreensRootObject = nullptr;
};

} // namespace sightrun::test
