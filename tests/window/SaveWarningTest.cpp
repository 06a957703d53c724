// The warning a windowed run shows while the player's progress cannot be saved: another program
// holds the store's write lock for the whole run, so every save fails past its busy wait.

#include "tests/support/RunApp.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stb_image.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace {

using sightrun::test::RunApp;
using sightrun::test::RunResult;
using sightrun::test::ScratchPath;

/// The share of pixels in rows [firstRow, lastRow) of the PNG at `path` that are clearly red.
double ShareOfRed(const std::filesystem::path& path, int firstRow, int lastRow)
{
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* pixels = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr || lastRow > height) {
        stbi_image_free(pixels);
        return 0.0;
    }
    std::size_t red = 0;
    for (int y = firstRow; y < lastRow; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * width + x) * 4;
            red += p[0] > 2 * p[1] && p[0] > 2 * p[2] ? 1 : 0;
        }
    }
    stbi_image_free(pixels);
    return static_cast<double>(red) / (static_cast<double>(lastRow - firstRow) * width);
}

TEST(SaveWarningTest, SavesThatKeepFailingShowOneWarningOnScreenAndTheQuitSaysSo)
{
    const std::filesystem::path data = ScratchPath("sightrun-window-save-warning");
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    const std::filesystem::path file = data / "prefs.sqlite3";
    // A store in the game's own form, whose write lock this test takes and keeps.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder,
                           "PRAGMA journal_mode=WAL; CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT NOT NULL); "
                           "BEGIN IMMEDIATE",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);

    const std::filesystem::path shot = ScratchPath("sightrun-window-save-warning.png");
    std::filesystem::remove(shot);
    // Without multisampling: only the strip's colour is read, and the frames draw twice as fast.
    const RunResult run =
        RunApp("--frames 300 --seed 1 --samples 1 --data-dir " + data.string() + " --screenshot " + shot.string());
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("ran 300 frames in a window"), std::string::npos) << run.output;
    std::size_t shown = 0;
    for (std::size_t at = run.output.find("Showing the warning that progress cannot be saved"); at != std::string::npos;
         at = run.output.find("Showing the warning that progress cannot be saved", at + 1)) {
        ++shown;
    }
    EXPECT_EQ(shown, 1u) << run.output;
    EXPECT_NE(run.output.find("Quitting without saving"), std::string::npos) << run.output;
    // The strip across the top of the 540 x 960 window.
    EXPECT_GT(ShareOfRed(shot, 25, 70), 0.6) << "no warning strip in " << shot;
    std::filesystem::remove(shot);
    std::filesystem::remove_all(data);
}

} // namespace
