/*
 * Checks the interface frame built from content, and the back button, camera hook and screen
 * blocker components. The tests replace functions in UIHooks with lambdas that record calls or
 * supply the splash state, so they can stand on the engine's side of each exchange. Hub events
 * drive the screen manager, and recorded click callbacks lead back into the Hub. Components use
 * the click hook while the scene is being built, so it has to be set first. The blocker tests step
 * frames, because the blocker waits for the splash over time.
 */
#include "core/Hub.h"
#include "engine/camera/Camera.h"
#include "engine/core/SceneObject.h"
#include "engine/data/SceneLoader.h"
#include "tests/game/ui/UIFixture.h"
#include "ui/GameUI.h"
#include "ui/GoBackButton.h"
#include "ui/HookCameraToUI.h"
#include "ui/ScreenBlocker.h"
#include "ui/UICamera.h"
#include "ui/UIHooks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace sightrun::test {
namespace {

using ::testing::ElementsAre;

using InterfaceFrameTest = UIFixture;

// The whole interface frame written as content: every component and field name must be known
// to the loader, and the pieces must find each other.
TEST_F(InterfaceFrameTest, TheFrameLoadsFromContentAndWiresItself)
{
    std::vector<std::function<void()>> clicks;
    // Stores callbacks in place of real button input, so the test can click by calling them.
    UIHooks::AddClickListener = [&](eng::SceneObject&, std::function<void()> onClick) {
        clicks.push_back(std::move(onClick));
    };
    eng::Scene& scene = World().CreateScene("Interface");
    ASSERT_TRUE(eng::SceneLoader::Build(scene, "Interface"));
    ASSERT_TRUE(Errors.empty()) << Errors.front();

    eng::SceneObject* canvas = scene.Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(GameUI::CanvasTrm.Get(), &canvas->GetTransform());
    EXPECT_EQ(UICamera::Camera.Get(), scene.Find("UI Camera")->GetComponent<eng::Camera>());
    EXPECT_EQ(UIManager::ScreensRoot(), scene.Find("Canvas/Screens"));
    EXPECT_EQ(UIManager::ScreensRoot()->ChildCount(), 2u);
    EXPECT_FALSE(scene.Find("Canvas/Blocker")->ActiveSelf()); // no splash in this engine

    // The configuration's numeric entry maps the failed screen too.
    Hub::LevelStarted.Fire();
    Hub::LevelFailed.Fire(0.3f);
    ASSERT_NE(UIManager::TopScreen(), nullptr);
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::LevelFailedScreen);
    // Only one listener is registered, that of the back button, so running it closes the failed
    // screen and brings the main menu to the top.
    ASSERT_EQ(clicks.size(), 1u);
    clicks.front()();
    EXPECT_EQ(UIManager::TopScreen()->ScreenType(), EScreenType::MainMenuScreen);
}

TEST_F(InterfaceFrameTest, GoBackButtonFiresGoBackOnClick)
{
    std::function<void()> click;
    eng::SceneObject* clicked = nullptr;
    UIHooks::AddClickListener = [&](eng::SceneObject& button, std::function<void()> onClick) {
        clicked = &button;
        click = std::move(onClick);
    };
    int goBacks = 0;
    Keep(Hub::GoBack.Subscribe([&] { ++goBacks; }));

    eng::Scene& scene = World().CreateScene("Interface");
    ASSERT_TRUE(eng::SceneLoader::Build(scene, "Interface"));
    EXPECT_EQ(clicked, scene.Find("Canvas/Back"));
    // Calling an empty std::function would throw, so the test stops here if no listener was
    // registered.
    ASSERT_TRUE(click);
    click();
    EXPECT_EQ(goBacks, 1);
}

TEST_F(InterfaceFrameTest, GoBackButtonWithoutItsButtonIsReported)
{
    // The component is added to an active object with no button set, so the error appears at once,
    // without a frame step.
    GameScene->CreateObject("Back").AddComponent<GoBackButton>();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_NE(Errors.front().find("not assigned"), std::string::npos);
}

TEST_F(InterfaceFrameTest, CamerasAnnouncedAfterAHookIsCreatedReachItsCanvas)
{
    std::vector<std::pair<eng::SceneObject*, eng::Camera*>> assigned;
    UIHooks::SetCanvasCamera = [&](eng::SceneObject& canvas, eng::Camera* camera) {
        assigned.emplace_back(&canvas, camera);
    };
    eng::Scene& scene = World().CreateScene("Interface");
    ASSERT_TRUE(eng::SceneLoader::Build(scene, "Interface"));
    // The scene's camera announced itself before the canvas's hook existed.
    EXPECT_TRUE(assigned.empty());
    auto* hook = scene.Find("Canvas")->GetComponent<HookCameraToUI>();
    ASSERT_NE(hook, nullptr);
    // The hook does not look up a camera that was announced earlier; it stays null until the next
    // announcement.
    EXPECT_EQ(hook->RenderCamera(), nullptr);

    // Created after the hook exists, so this announcement reaches it. The new camera also replaces
    // the scene's own as the current UICamera.
    eng::SceneObject* cameraObject = World().Instantiate(eng::AssetDatabase::LoadTemplate("templates/UICamera"));
    ASSERT_NE(cameraObject, nullptr);
    auto* camera = cameraObject->GetComponent<eng::Camera>();
    EXPECT_EQ(UICamera::Camera.Get(), camera);

    EXPECT_EQ(hook->RenderCamera(), camera);
    // Exactly one assignment, to the canvas that carries the hook.
    EXPECT_THAT(assigned, ElementsAre(std::make_pair(scene.Find("Canvas"), camera)));
}

// Selects the moment at which the blocker raises its overlay: on activation or on start.
struct BlockerCase {
    const char* Name;
    bool OnAwake;
    bool OnStart;
};

TEST_F(InterfaceFrameTest, ScreenBlockerHoldsTheOverlayUntilTheSplashHasFinished)
{
    bool splashFinished = false;
    UIHooks::IsSplashFinished = [&] { return splashFinished; };
    for (const BlockerCase& c : {BlockerCase{"on awake", true, false}, BlockerCase{"on start", false, true}}) {
        SCOPED_TRACE(c.Name);
        // The previous case left this true. Without the reset the second blocker would find the
        // splash already finished and never show its overlay.
        splashFinished = false;
        eng::SceneObject& object = GameScene->CreateObject("Blocker");
        eng::SceneObject& overlay = object.CreateChild("Overlay");
        overlay.SetActive(false);
        // Keeps the component from waking before its flags and Root are set; activation below then
        // runs it with complete fields.
        object.SetActive(false);
        auto& blocker = object.AddComponent<ScreenBlocker>();
        blocker.BlockOnAwake = c.OnAwake;
        blocker.BlockOnStart = c.OnStart;
        blocker.Root = &overlay;
        object.SetActive(true);
        // No frame has run yet, so only the on-awake case shows the overlay here. The on-start
        // case raises it during the steps that follow.
        EXPECT_EQ(overlay.ActiveSelf(), c.OnAwake);

        Step(3);
        EXPECT_TRUE(overlay.ActiveSelf());
        EXPECT_TRUE(blocker.IsActive());

        splashFinished = true;
        // The splash state is checked as frames advance, so a single step after the change is
        // enough to release the overlay.
        Step();
        EXPECT_FALSE(overlay.ActiveSelf());
        EXPECT_FALSE(blocker.IsActive());
    }
}

TEST_F(InterfaceFrameTest, ScreenBlockerSwitchedOffAndOnDuringTheSplashStillLetsGo)
{
    bool splashFinished = false;
    UIHooks::IsSplashFinished = [&] { return splashFinished; };
    eng::SceneObject& object = GameScene->CreateObject("Blocker");
    eng::SceneObject& overlay = GameScene->CreateObject("Overlay");
    object.SetActive(false);
    auto& blocker = object.AddComponent<ScreenBlocker>();
    blocker.BlockOnAwake = true;
    blocker.Root = &overlay;
    object.SetActive(true);
    Step(2);

    // Disabling ends the waiting sequence; enabling again must resume it.
    blocker.SetEnabled(false);
    Step(2);
    blocker.SetEnabled(true);
    // No frame has run since enabling, so the overlay must be up already and not only after the
    // next step.
    EXPECT_TRUE(overlay.ActiveSelf());
    splashFinished = true;
    Step();
    EXPECT_FALSE(overlay.ActiveSelf()) << "an overlay left up would block every touch";
    EXPECT_FALSE(blocker.IsActive());
}

TEST_F(InterfaceFrameTest, ScreenBlockerShowsNothingOnceTheSplashHasFinished)
{
    UIHooks::IsSplashFinished = [] { return true; };
    eng::SceneObject& object = GameScene->CreateObject("Blocker");
    // The overlay starts out active, so the false values below show that the blocker takes it down
    // and does not merely refrain from raising it.
    eng::SceneObject& overlay = object.CreateChild("Overlay");
    object.SetActive(false);
    auto& blocker = object.AddComponent<ScreenBlocker>();
    blocker.BlockOnAwake = true;
    blocker.BlockOnStart = true;
    blocker.Root = &overlay;
    std::vector<bool> seen;
    object.SetActive(true);
    // Two samples cover both flags: this one follows activation, and the second follows the first
    // frame, by which time start has run.
    seen.push_back(overlay.ActiveSelf());
    Step();
    seen.push_back(overlay.ActiveSelf());
    EXPECT_THAT(seen, ElementsAre(false, false));
    EXPECT_FALSE(blocker.IsActive());
}

TEST_F(InterfaceFrameTest, ScreenBlockerWithoutFlagsLeavesTheOverlayAlone)
{
    // The splash is still running, so the missing flags are the only reason for the blocker to
    // stay idle.
    UIHooks::IsSplashFinished = [] { return false; };
    eng::SceneObject& object = GameScene->CreateObject("Blocker");
    eng::SceneObject& overlay = object.CreateChild("Overlay");
    object.SetActive(false);
    auto& blocker = object.AddComponent<ScreenBlocker>();
    blocker.Root = &overlay;
    object.SetActive(true);
    Step(2);
    EXPECT_TRUE(overlay.ActiveSelf());
    EXPECT_FALSE(blocker.IsActive());
    // A direct call hides the overlay at once, even though the blocker never became active and the
    // splash has not finished.
    blocker.Block(false);
    EXPECT_FALSE(overlay.ActiveSelf());
}

} // namespace
} // namespace sightrun::test
