// The built game played in a window the way a player starts it: a scripted level under the
// display the tests run in, with its trace, its frame rate and a screenshot to look at.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

struct RunResult {
    int exitCode = -1; ///< -1 when the program did not exit on its own (a crash)
    std::string output;
};

RunResult RunApp(const std::string& environment, const std::string& arguments)
{
    const std::string command = environment + " " + std::string(SIGHTRUN_EXE) + " " + arguments + " 2>&1";
    RunResult result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int status = pclose(pipe);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::filesystem::path Scratch(const std::string& name)
{
    return std::filesystem::temp_directory_path() / ("sightrun-window-" + name + "-" + std::to_string(::getpid()));
}

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

Image LoadPng(const std::filesystem::path& path)
{
    Image image;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4);
    if (pixels != nullptr) {
        image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
        stbi_image_free(pixels);
    }
    return image;
}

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

TEST(WindowedGameTest, PlaysAScriptedLevelInAWindowAndShowsIt)
{
    const std::filesystem::path script = Scratch("script.json");
    std::ofstream(script) << R"([
        {"at": 0.3, "do": "show-screen", "screen": "InGameScreen"},
        {"at": 0.5, "do": "press"},
        {"at": 1.2, "do": "release"}])";
    const std::filesystem::path trace = Scratch("trace.jsonl");
    const std::filesystem::path screenshot = Scratch("frame.png");
    const std::filesystem::path data = Scratch("data");
    std::filesystem::remove(screenshot);

    const RunResult run =
        RunApp("", "--frames 100 --seed 1 --stats --data-dir " + data.string() + " --script " + script.string() +
                       " --trace " + trace.string() + " --screenshot " + screenshot.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ran 100 frames in a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("Start-up splash finished"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("frames per second"), std::string::npos) << run.output;

    // The scripted press went through the window's platform to the runner.
    std::ifstream lines(trace);
    std::string line;
    bool started = false;
    float furthest = 0.0f;
    while (std::getline(lines, line)) {
        started = started || line.find("\"signal\":\"LevelStarted\"") != std::string::npos;
        const std::size_t progress = line.find("\"signal\":\"LevelProgressChanged\",\"payload\":");
        if (progress != std::string::npos) {
            furthest = std::max(furthest, std::stof(line.substr(line.find("\"payload\":") + 10)));
        }
    }
    EXPECT_TRUE(started) << run.output;
    EXPECT_GT(furthest, 0.0f) << "the runner did not move";

    const Image image = LoadPng(screenshot);
    ASSERT_EQ(image.width, 540) << run.output;
    ASSERT_EQ(image.height, 960);
    EXPECT_GT(DistinctColors(image), 50u) << "the screenshot is (nearly) blank";
    EXPECT_GT(ShareOfGroundBelowHorizon(image, FirstLevelGroundColor()), 0.1) << "no ground in sight";

    std::filesystem::remove(script);
    std::filesystem::remove(trace);
    std::filesystem::remove(screenshot);
    std::filesystem::remove_all(data);
}

TEST(WindowedGameTest, AScreenshotThatCannotBeWrittenFailsTheRun)
{
    const std::filesystem::path data = Scratch("data-unwritable");
    const RunResult run =
        RunApp("", "--frames 3 --data-dir " + data.string() + " --screenshot /nonexistent-dir/frame.png");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Cannot write the screenshot '/nonexistent-dir/frame.png'"), std::string::npos)
        << run.output;
    std::filesystem::remove_all(data);
}

TEST(WindowedGameTest, WithoutADisplayTheGameSaysSoAndRunsHeadless)
{
    const std::filesystem::path data = Scratch("data-headless");
    const RunResult run = RunApp("env -u DISPLAY -u WAYLAND_DISPLAY", "--frames 5 --data-dir " + data.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Cannot open a window"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("running headless instead"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ran 5 frames headless"), std::string::npos) << run.output;
    std::filesystem::remove_all(data);
}

} // namespace
