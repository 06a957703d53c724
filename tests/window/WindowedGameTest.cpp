// The built game played in a window the way a player starts it: the lobby, then a level tapped
// into and run under the display the tests run in, with its trace, its frame rate and screenshots.

#include "tests/support/RunApp.h"
#include "tests/support/SeedRecord.h"
#include "tests/window/Png.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using sightrun::test::ConsentAnsweredRecord;
using sightrun::test::Image;
using sightrun::test::LoadPng;
using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;
using sightrun::test::SeedRecord;

/// The ground colour the first level's configuration gives, as 0..1 RGB.
std::array<float, 3> FirstLevelGroundColor()
{
    std::ifstream file(std::string(SIGHTRUN_CONTENT_DIR) + "/assets/levels/configs/Level_01.json");
    const nlohmann::json config = nlohmann::json::parse(file);
    const auto& color = config.at("fields").at("GroundColor");
    return {color[0].get<float>(), color[1].get<float>(), color[2].get<float>()};
}

/// The share of pixels in the lower half of the image (where the sky never is) whose hue is the
/// ground's: lighting changes brightness, not the ratios of the channels.
double ShareOfGroundBelowHorizon(const Image& image, const std::array<float, 3>& color)
{
    const float redToGreen = color[0] / color[1];
    const float blueToGreen = color[2] / color[1];
    const std::size_t first = static_cast<std::size_t>(image.width) * (image.height / 2) * 4;
    std::size_t matching = 0;
    for (std::size_t i = first; i + 3 < image.rgba.size(); i += 4) {
        const float r = image.rgba[i];
        const float g = image.rgba[i + 1];
        const float b = image.rgba[i + 2];
        if (g > 40.0f && std::abs(r / g - redToGreen) < 0.08f && std::abs(b / g - blueToGreen) < 0.08f) {
            ++matching;
        }
    }
    return static_cast<double>(matching) / static_cast<double>((image.rgba.size() - first) / 4);
}

std::size_t DistinctColors(const Image& image)
{
    std::vector<std::uint32_t> colors;
    for (std::size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        colors.push_back(image.rgba[i] << 16 | image.rgba[i + 1] << 8 | image.rgba[i + 2]);
    }
    std::sort(colors.begin(), colors.end());
    return static_cast<std::size_t>(std::unique(colors.begin(), colors.end()) - colors.begin());
}

/// The number of pixels within `tolerance` (per channel, 0..255) of `color` (0..1 RGB) in the band
/// between a quarter and a half of the image's height from the top, where the lobby's play sign
/// sits (and no orange of the runner or the progress bar does).
std::size_t PixelsNearInUpperMiddle(const Image& image, const std::array<float, 3>& color, int tolerance)
{
    std::size_t matching = 0;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    const std::size_t end = std::min(image.rgba.size(), row * static_cast<std::size_t>(image.height / 2));
    for (std::size_t i = row * static_cast<std::size_t>(image.height / 4); i + 3 < end; i += 4) {
        bool near = true;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            near = near && std::abs(image.rgba[i + channel] - static_cast<int>(std::lround(color[channel] * 255.0f))) <=
                               tolerance;
        }
        matching += near ? 1 : 0;
    }
    return matching;
}

/// The share of pixels of two equally sized images that differ by more than 40 in some channel.
double ShareChanged(const Image& a, const Image& b)
{
    std::size_t changed = 0;
    for (std::size_t i = 0; i + 3 < a.rgba.size() && i + 3 < b.rgba.size(); i += 4) {
        bool differs = false;
        for (std::size_t channel = 0; channel < 3; ++channel) {
            differs = differs || std::abs(a.rgba[i + channel] - b.rgba[i + channel]) > 40;
        }
        changed += differs ? 1 : 0;
    }
    return static_cast<double>(changed) / static_cast<double>(std::max<std::size_t>(1, a.rgba.size() / 4));
}

/// The play sign on the lobby's "TAP TO PLAY" hint, as 0..1 RGB.
std::array<float, 3> PlaySignColor()
{
    std::ifstream file(std::string(SIGHTRUN_CONTENT_DIR) + "/templates/screens/MainMenuScreen.json");
    const nlohmann::json screen = nlohmann::json::parse(file);
    for (const auto& child : screen.at("children")) {
        if (child.at("name") != "TapToPlay") {
            continue;
        }
        for (const auto& hint : child.at("children")) {
            for (const auto& disc : hint.at("children")) {
                for (const auto& sign : disc.value("children", nlohmann::json::array())) {
                    if (sign.at("name") == "Play") {
                        for (const auto& component : sign.at("components")) {
                            if (component.at("type") == "Image") {
                                const auto& color = component.at("fields").at("color");
                                return {color[0].get<float>(), color[1].get<float>(), color[2].get<float>()};
                            }
                        }
                    }
                }
            }
        }
    }
    ADD_FAILURE() << "the lobby has no play sign";
    return {0.0f, 0.0f, 0.0f};
}

TEST(WindowedGameTest, ShowsTheLobbyThenATappedAndHeldRunInAWindow)
{
    const std::filesystem::path data = ScratchPath("sightrun-window-data");
    const std::filesystem::path lobbyShot = ScratchPath("sightrun-window-lobby.png");
    std::filesystem::remove(lobbyShot);
    // A player who continued the consent notice on an earlier start: the lobby comes first.
    SeedRecord(data, ConsentAnsweredRecord);
    const RunResult lobbyRun =
        RunApp("--frames 20 --seed 1 --data-dir " + data.string() + " --screenshot " + lobbyShot.string());
    ASSERT_EQ(lobbyRun.exitCode, 0) << lobbyRun.output;
    const Image lobby = LoadPng(lobbyShot);
    ASSERT_EQ(lobby.width, 540) << lobbyRun.output;
    ASSERT_EQ(lobby.height, 960);
    EXPECT_GT(DistinctColors(lobby), 50u) << "the lobby is (nearly) blank";
    EXPECT_GT(ShareOfGroundBelowHorizon(lobby, FirstLevelGroundColor()), 0.1) << "no ground in the lobby";
    EXPECT_GT(PixelsNearInUpperMiddle(lobby, PlaySignColor(), 24), 300u) << "the tap area's play sign is not in sight";

    // The lobby's tap area starts the level; the hold after it runs.
    const std::filesystem::path script = ScratchPath("sightrun-window-script.json");
    std::ofstream(script) << R"([
        {"at": 0.3, "do": "tap", "target": "Interface/Screens/MainMenuScreen/TapToPlay"},
        {"at": 0.6, "do": "press"},
        {"at": 1.6, "do": "release"}])";
    const std::filesystem::path trace = ScratchPath("sightrun-window-trace.jsonl");
    const std::filesystem::path runShot = ScratchPath("sightrun-window-run.png");
    std::filesystem::remove(runShot);
    const RunResult run = RunApp("--frames 100 --seed 1 --stats --data-dir " + data.string() + " --script " +
                                 script.string() + " --trace " + trace.string() + " --screenshot " + runShot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 100 frames in a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Start-up splash finished"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("frames per second"), std::string::npos) << run.output;

    std::ifstream lines(trace);
    std::string line;
    bool launched = false;
    float furthest = 0.0f;
    while (std::getline(lines, line)) {
        launched = launched || line.find("\"signal\":\"LevelStartedAnalytic\"") != std::string::npos;
        const std::size_t progress = line.find("\"signal\":\"LevelProgressChanged\",\"payload\":");
        if (progress != std::string::npos) {
            furthest = std::max(furthest, std::stof(line.substr(line.find("\"payload\":") + 10)));
        }
    }
    EXPECT_TRUE(launched) << run.output;
    EXPECT_GT(furthest, 0.0f) << "the runner did not move";

    const Image running = LoadPng(runShot);
    ASSERT_EQ(running.width, 540) << run.output;
    ASSERT_EQ(running.height, 960);
    EXPECT_GT(ShareOfGroundBelowHorizon(running, FirstLevelGroundColor()), 0.1) << "no ground in sight";
    EXPECT_GT(ShareChanged(lobby, running), 0.06) << "the run looks like the lobby";
    EXPECT_LT(PixelsNearInUpperMiddle(running, PlaySignColor(), 24), 50u) << "the lobby's hint stayed up";

    std::filesystem::remove(script);
    std::filesystem::remove(trace);
    std::filesystem::remove(lobbyShot);
    std::filesystem::remove(runShot);
    std::filesystem::remove_all(data);
}

TEST(WindowedGameTest, AScreenshotThatCannotBeWrittenFailsTheRun)
{
    const std::filesystem::path data = ScratchPath("sightrun-window-data-unwritable");
    const RunResult run = RunApp("--frames 3 --data-dir " + data.string() + " --screenshot /nonexistent-dir/frame.png");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Cannot write the screenshot '/nonexistent-dir/frame.png'"), std::string::npos)
        << run.output;
    std::filesystem::remove_all(data);
}

TEST(WindowedGameTest, WithoutADisplayTheGameSaysSoAndRunsHeadless)
{
    const std::filesystem::path data = ScratchPath("sightrun-window-data-headless");
    const RunResult run = RunApp("--frames 5 --data-dir " + data.string(), "env -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("running headless instead"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 5 frames headless"), std::string::npos) << run.output;
    std::filesystem::remove_all(data);
}

} // namespace
