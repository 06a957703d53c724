// The god-mode meter seen in a window: held from the start of the first level, the runner charges
// god mode and the meter's ring, hidden at first, fills down both sides from its top. Each run
// quits a given time after the press; its screenshot shows the last frame.

#include "tests/support/RunApp.h"
#include "tests/support/SeedRecord.h"
#include "tests/window/Png.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sightrun::test::ConsentAnsweredRecord;
using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;
using sightrun::test::SeedRecord;

constexpr float Pi = 3.14159265f;

/// Where the meter's ring lies in a screenshot, in pixels from the top left.
struct Ring {
    float centerX = 0.0f;
    float centerY = 0.0f;
    float halfSize = 0.0f; ///< half the side of the ring's square image
};

const nlohmann::json* FindChild(const nlohmann::json& node, const std::string& name)
{
    const auto children = node.find("children");
    if (children == node.end()) {
        return nullptr;
    }
    for (const auto& child : *children) {
        if (child.at("name") == name) {
            return &child;
        }
    }
    return nullptr;
}

const nlohmann::json& Fields(const nlohmann::json& node, const std::string& type)
{
    for (const auto& component : node.at("components")) {
        if (component.at("type") == type) {
            return component.at("fields");
        }
    }
    static const nlohmann::json none = nlohmann::json::object();
    ADD_FAILURE() << node.at("name") << " has no " << type;
    return none;
}

/// The meter's place on a `width` x `height` window, from the main scene: the canvas scales its
/// reference resolution to the window by the geometric blend of the two ratios its `match` gives.
Ring MeterRing(int width, int height)
{
    std::ifstream file(std::string(SIGHTRUN_CONTENT_DIR) + "/scenes/Game.json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    for (const auto& root : scene.at("objects")) {
        const nlohmann::json* meter = root.at("name") == "Interface" ? FindChild(root, "GodModeIndicator") : nullptr;
        if (meter == nullptr) {
            continue;
        }
        const nlohmann::json& canvas = Fields(root, "Canvas");
        const float match = canvas.at("match").get<float>();
        const float scale =
            std::exp((1.0f - match) * std::log(width / canvas.at("referenceResolution")[0].get<float>()) +
                     match * std::log(height / canvas.at("referenceResolution")[1].get<float>()));
        const nlohmann::json& rect = Fields(*meter, "RectTransform");
        EXPECT_EQ(rect.at("anchorMin"), rect.at("anchorMax")) << "the meter is anchored at one point";
        EXPECT_EQ(FindChild(*meter, "Meter")->at("children").size(), 3u) << "a back ring and two halves";
        const auto at = [&](const char* key, int axis) { return rect.at(key)[axis].get<float>(); };
        // The rectangle's centre sits off its anchored pivot by the rest of its size.
        const float x = at("anchorMin", 0) * width +
                        (at("anchoredPosition", 0) + (0.5f - at("pivot", 0)) * at("sizeDelta", 0)) * scale;
        const float y = at("anchorMin", 1) * height +
                        (at("anchoredPosition", 1) + (0.5f - at("pivot", 1)) * at("sizeDelta", 1)) * scale;
        return Ring{x, height - y, 0.5f * at("sizeDelta", 0) * scale};
    }
    ADD_FAILURE() << "the interface has no god-mode meter";
    return {};
}

struct Shot : sightrun::test::Image {
    /// Lit: near white, as the charging ring's white over any of the level's colours is.
    bool LitAt(float x, float y) const
    {
        const int px = static_cast<int>(std::lround(x));
        const int py = static_cast<int>(std::lround(y));
        if (px < 0 || py < 0 || px >= width || py >= height) {
            return false;
        }
        const std::size_t i = (static_cast<std::size_t>(py) * width + px) * 4;
        return rgba[i] >= 210 && rgba[i + 1] >= 210 && rgba[i + 2] >= 210;
    }
};

/// The share of the ring's turn that is lit, sampled every 5 degrees across its band, and whether
/// its top and its bottom are lit.
struct Fill {
    float share = 0.0f;
    bool top = false;
    bool bottom = false;
};

Fill ReadFill(const Shot& shot, const Ring& ring)
{
    constexpr int Samples = 72;
    Fill fill;
    int lit = 0;
    for (int s = 0; s < Samples; ++s) {
        // Clockwise on screen from the top (y grows downwards).
        const float angle = 2.0f * Pi * static_cast<float>(s) / Samples;
        bool any = false;
        for (const float radius : {0.72f, 0.78f, 0.84f}) {
            any = any || shot.LitAt(ring.centerX + std::sin(angle) * radius * ring.halfSize,
                                    ring.centerY - std::cos(angle) * radius * ring.halfSize);
        }
        lit += any ? 1 : 0;
        fill.top = fill.top || (s == 0 && any);
        fill.bottom = fill.bottom || (s == Samples / 2 && any);
    }
    fill.share = static_cast<float>(lit) / Samples;
    return fill;
}

/// Starts the first level, holds from `pressAt` and quits `heldFor` seconds later.
Shot HoldAndShoot(float heldFor, std::string& output)
{
    constexpr float PressAt = 0.6f;
    const std::filesystem::path data = ScratchPath("sightrun-meter-data");
    const std::filesystem::path script = ScratchPath("sightrun-meter-script.json");
    const std::filesystem::path shotPath = ScratchPath("sightrun-meter.png");
    std::filesystem::remove_all(data);
    // A player who continued the consent notice on an earlier start: the lobby comes first.
    SeedRecord(data, ConsentAnsweredRecord);
    std::filesystem::remove(shotPath);
    std::ofstream(script) << nlohmann::json::array(
        {{{"at", 0.3}, {"do", "tap"}, {"target", "Interface/Screens/MainMenuScreen/TapToPlay"}},
         {{"at", PressAt}, {"do", "press"}},
         {{"at", PressAt + heldFor}, {"do", "quit"}}});
    const RunResult run = RunApp("--seed 1 --data-dir " + data.string() + " --script " + script.string() +
                                 " --screenshot " + shotPath.string());
    output = run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    Shot shot;
    static_cast<sightrun::test::Image&>(shot) = sightrun::test::LoadPng(shotPath);
    std::filesystem::remove(script);
    std::filesystem::remove(shotPath);
    std::filesystem::remove_all(data);
    return shot;
}

TEST(GodModeMeterTest, TheMeterFillsDownBothSidesWhileTheRunnerHolds)
{
    // 0.2 s in, the runner has not yet run the show distance; by 0.9 s the meter shows part of its
    // ring; by 1.3 s more of it, and still short of god mode.
    struct Moment {
        float heldFor;
        Fill fill;
        std::string output;
    };
    std::vector<Moment> moments{{0.2f, {}, {}}, {0.9f, {}, {}}, {1.3f, {}, {}}};
    for (Moment& moment : moments) {
        const Shot shot = HoldAndShoot(moment.heldFor, moment.output);
        ASSERT_EQ(shot.width, 540) << moment.output;
        ASSERT_EQ(shot.height, 960);
        moment.fill = ReadFill(shot, MeterRing(shot.width, shot.height));
    }
    const Fill& hidden = moments[0].fill;
    const Fill& early = moments[1].fill;
    const Fill& later = moments[2].fill;
    EXPECT_LT(hidden.share, 0.05f) << "the meter shows before the runner has run the show distance";
    EXPECT_GE(early.share, 0.15f) << moments[1].output;
    EXPECT_LT(early.share, 0.85f);
    EXPECT_GT(later.share, early.share + 0.05f) << "the meter does not fill as the runner holds";
    EXPECT_LT(later.share, 0.97f) << "full before god mode";
    for (const Fill* fill : {&early, &later}) {
        EXPECT_TRUE(fill->top) << "the ring fills from its top";
        EXPECT_FALSE(fill->bottom) << "the two halves met before the charge was full";
    }
}

} // namespace
