#pragma once
// The lobby and HUD as the game ships them: either inside the real main scene (with a level
// loaded and the runner waiting) or as lone copies of their screen templates.

#include "tests/game/game/RunFixture.h"

#include "engine/core/SceneObject.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiStatics.h"
#include "ui/lobby/LobbyStatics.h"

#include <string>

namespace sightrun::test {

class LobbyFixture : public RunFixture {
protected:
    LobbyFixture()
    {
        eng::Ui::ResetStatics();
        LobbyStatics::Reset();
    }

    ~LobbyFixture() override
    {
        LobbyStatics::Reset();
        eng::Ui::ResetStatics();
    }

    /// A copy of the shipped screen template `name` ("MainMenuScreen") at the root of the scene.
    eng::SceneObject& Spawn(const std::string& name)
    {
        eng::SceneObject* screen = World().Instantiate(eng::AssetDatabase::LoadTemplate("templates/screens/" + name));
        EXPECT_NE(screen, nullptr) << name;
        return *screen;
    }

    /// Puts a finger down on the middle of `element` and runs the frame that reports it.
    void PressOn(const eng::SceneObject& element)
    {
        const auto* rect = element.GetComponent<eng::RectTransform>();
        ASSERT_NE(rect, nullptr) << element.Name();
        Platform.PressTouch(rect->ScreenRect(Platform.ScreenSize()).Center());
        Step();
    }

    /// A press on `element` and its release, one frame each.
    void TapOn(const eng::SceneObject& element)
    {
        PressOn(element);
        Platform.ReleaseTouch();
        Step();
    }

    static eng::SceneObject& Child(const eng::SceneObject& root, std::string_view path)
    {
        eng::SceneObject* child = root.Find(path);
        EXPECT_NE(child, nullptr) << path;
        return *child;
    }

    template <typename T>
    static T& Part(const eng::SceneObject& root, std::string_view path)
    {
        T* component = Child(root, path).GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    /// Runs frames until `seconds` of game time have passed.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / FrameSeconds + 0.5f)); }
};

} // namespace sightrun::test
