#pragma once
// The prompt screens as the game ships them, shown by the screen manager of the real main scene
// over its lobby, on a platform that reports the game's application id.

#include "tests/game/ui/lobby/LobbyFixture.h"

#include "app/GameIdentity.h"
#include "core/Hub.h"
#include "engine/ui/Button.h"
#include "ui/UIManager.h"

#include <string>

namespace sightrun::test {

class PromptsFixture : public LobbyFixture {
protected:
    PromptsFixture() { Platform.SetApplicationId(std::string(app::GameIdentity::ApplicationId)); }

    /// The type of the screen on top, or the lobby's when none (never expected).
    static EScreenType TopType()
    {
        const BaseScreen* top = UIManager::TopScreen();
        EXPECT_NE(top, nullptr);
        return top != nullptr ? top->ScreenType() : EScreenType::MainMenuScreen;
    }

    /// The screen on top as `S`, or null when it is another.
    template <typename S>
    static S* Top()
    {
        return dynamic_cast<S*>(UIManager::TopScreen());
    }

    /// A tap on `button`'s object, as a finger would make it.
    void TapButton(const eng::Button* button)
    {
        ASSERT_NE(button, nullptr);
        TapOn(button->Owner());
    }
};

} // namespace sightrun::test
