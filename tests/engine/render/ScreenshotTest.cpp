/*
 * Checks that the PNG writer rejects a buffer that does not fit the given size, leaving no file,
 * and writes a file with a PNG signature when it does.
 */
#include "engine/render/Screenshot.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace eng {
namespace {

TEST(ScreenshotTest, WritesPngAndRefusesPixelsOfAnotherSize)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("sightrun_shot_" + std::to_string(::getpid()) + ".png");
    // Holds 2 * 3 * 4 = 24 bytes, while a 3 by 3 image needs 36.
    const std::vector<std::uint8_t> pixels(2 * 3 * 4, 200);

    EXPECT_FALSE(WritePng(path.string(), {3, 3}, pixels));
    EXPECT_FALSE(std::filesystem::exists(path));

    ASSERT_TRUE(WritePng(path.string(), {2, 3}, pixels));
    std::ifstream file(path, std::ios::binary);
    char signature[8] = {};
    file.read(signature, sizeof(signature));
    // The letters follow one leading byte in the signature.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    file.close();
    std::filesystem::remove(path);
}

} // namespace
} // namespace eng
