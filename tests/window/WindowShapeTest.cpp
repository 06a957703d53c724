// The lobby and the HUD in portrait, landscape and square windows: each main element lies inside
// the window and clear of the others, as the shipped main scene lays them out on that screen, and
// the built game opened with --window-size draws them there.

#include "tests/game/game/RunFixture.h"
#include "tests/support/RunApp.h"
#include "tests/support/SeedRecord.h"
#include "tests/window/Png.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace sightrun::test {
namespace {

const eng::IVec2 WindowSizes[] = {{540, 960}, {960, 540}, {800, 800}};

const char* const LobbyElements[] = {
    "Screens/MainMenuScreen/Title",
    "Screens/MainMenuScreen/TapToPlay/Hint/Disc",
    "Screens/MainMenuScreen/TapToPlay/Hint/Label",
    "Screens/MainMenuScreen/TapToPlay/Hint/Subtitle",
    "Screens/MainMenuScreen/Coins",
    "Screens/MainMenuScreen/Settings/Button",
    "Screens/MainMenuScreen/Bottom/Shop",
    "Screens/MainMenuScreen/Bottom/Achievements",
};

const char* const HudElements[] = {
    "Screens/InGameScreen/Top",
    "GodModeIndicator",
    "GodModeIndicator/GodModeText",
};

std::string Describe(const eng::UiRect& rect)
{
    return "(" + std::to_string(rect.Min.x) + ", " + std::to_string(rect.Min.y) + ") size (" +
           std::to_string(rect.Size.x) + ", " + std::to_string(rect.Size.y) + ")";
}

bool Overlap(const eng::UiRect& a, const eng::UiRect& b)
{
    return a.Min.x < b.Max().x && b.Min.x < a.Max().x && a.Min.y < b.Max().y && b.Min.y < a.Max().y;
}

class WindowShapeTest : public RunFixture {
protected:
    eng::SceneObject& Interface()
    {
        for (std::size_t r = 0; r < GameScene->RootCount(); ++r) {
            if (GameScene->Root(r).Name() == "Interface") {
                return GameScene->Root(r);
            }
        }
        ADD_FAILURE() << "the main scene has no interface";
        return GameScene->Root(0);
    }

    /// The screen rectangles of `paths` (under the interface) on `screen`, each inside it and
    /// clear of every other.
    void ExpectInsideAndApart(const std::vector<const char*>& paths, eng::IVec2 screen)
    {
        std::vector<std::pair<std::string, eng::UiRect>> rects;
        for (const char* path : paths) {
            const eng::SceneObject* object = Interface().Find(path);
            ASSERT_NE(object, nullptr) << path;
            const auto* rect = object->GetComponent<eng::RectTransform>();
            ASSERT_NE(rect, nullptr) << path;
            rects.emplace_back(path, rect->ScreenRect(screen));
        }
        const eng::UiRect window{eng::Vec2(0.0f), eng::Vec2(screen)};
        for (std::size_t i = 0; i < rects.size(); ++i) {
            const auto& [name, rect] = rects[i];
            EXPECT_TRUE(rect.Min.x >= 0.0f && rect.Min.y >= 0.0f && rect.Max().x <= window.Size.x &&
                        rect.Max().y <= window.Size.y)
                << name << " " << Describe(rect) << " leaves the window";
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                EXPECT_FALSE(Overlap(rect, rects[j].second)) << name << " " << Describe(rect) << " overlaps "
                                                             << rects[j].first << " " << Describe(rects[j].second);
            }
        }
    }
};

TEST_F(WindowShapeTest, LobbyAndHudElementsStayInsideTheWindowAndApartInEveryShape)
{
    StartGame();
    ASSERT_NE(Interface().Find("Screens/MainMenuScreen"), nullptr) << "the lobby is not shown";
    for (const eng::IVec2 screen : WindowSizes) {
        SCOPED_TRACE(testing::Message() << "lobby at " << screen.x << "x" << screen.y);
        ExpectInsideAndApart({std::begin(LobbyElements), std::end(LobbyElements)}, screen);
    }
    UIManager::ShowScreen(EScreenType::InGameScreen);
    Step();
    for (const eng::IVec2 screen : WindowSizes) {
        SCOPED_TRACE(testing::Message() << "HUD at " << screen.x << "x" << screen.y);
        ExpectInsideAndApart({std::begin(HudElements), std::end(HudElements)}, screen);
    }
}

struct Shot : sightrun::test::Image {
    /// The pixel at `point` (interface pixels, origin bottom left) as 0..255 RGB.
    glm::ivec3 At(eng::Vec2 point) const
    {
        const int x = static_cast<int>(std::floor(point.x));
        const int y = height - 1 - static_cast<int>(std::floor(point.y));
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

Shot ShootLobby(eng::IVec2 size, std::string& output)
{
    const std::string tag = std::to_string(size.x) + "x" + std::to_string(size.y);
    const std::filesystem::path data = ScratchPath("sightrun-shape-data-" + tag);
    const std::filesystem::path shotPath = ScratchPath("sightrun-shape-" + tag + ".png");
    std::filesystem::remove_all(data);
    // A player who continued the consent notice on an earlier start: the lobby comes first.
    SeedRecord(data, ConsentAnsweredRecord);
    const RunResult run = RunApp("--seed 1 --frames 40 --window-size " + tag + " --data-dir " + data.string() +
                                 " --screenshot " + shotPath.string());
    output = run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Shot shot;
    static_cast<sightrun::test::Image&>(shot) = sightrun::test::LoadPng(shotPath);
    std::filesystem::remove(shotPath);
    std::filesystem::remove_all(data);
    return shot;
}

// The built game opens the asked window and draws the lobby where its layout puts it: the shop's
// character icon is white at its head and just above its shoulders shows the button behind it,
// with no line along the top of the shoulders' picture.
TEST_F(WindowShapeTest, TheGameOpensEachWindowSizeAndDrawsTheShopIconWhereItsLayoutSays)
{
    StartGame();
    for (const eng::IVec2 size : WindowSizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        std::string output;
        const Shot shot = ShootLobby(size, output);
        ASSERT_EQ(shot.width, size.x) << output;
        ASSERT_EQ(shot.height, size.y);
        const auto rectOf = [&](const char* path) {
            const eng::SceneObject* object = Interface().Find(std::string("Screens/MainMenuScreen/Bottom/Shop") + path);
            return object != nullptr ? object->GetComponent<eng::RectTransform>()->ScreenRect(size) : eng::UiRect{};
        };
        const eng::UiRect head = rectOf("/Icon/Head");
        const eng::UiRect body = rectOf("/Icon/Body");
        const eng::UiRect button = rectOf("");
        const glm::ivec3 headCentre = shot.At(head.Center());
        EXPECT_GE(std::min({headCentre.r, headCentre.g, headCentre.b}), 230) << "no white head at its place";
        // Beside the button's label, inside its rounded corners: the button's own colour.
        const glm::ivec3 backing = shot.At(eng::Vec2(button.Min.x + button.Size.x * 0.12f, body.Max().y));
        for (const float across : {0.08f, 0.2f, 0.8f, 0.92f}) {
            // The row the body's top edge falls in, where the half circle leaves the picture empty.
            const glm::ivec3 edge = shot.At(eng::Vec2(body.Min.x + body.Size.x * across, body.Max().y - 0.5f));
            EXPECT_LE(std::abs(edge.r - backing.r) + std::abs(edge.g - backing.g) + std::abs(edge.b - backing.b), 12)
                << "a line along the top of the shop icon's shoulders at " << across;
        }
    }
}

} // namespace
} // namespace sightrun::test
