#pragma once
// A screenshot the game wrote, read back as RGBA rows from the top.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sightrun::test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

/// The PNG at `path`; an empty image when it cannot be read.
Image LoadPng(const std::filesystem::path& path);

} // namespace sightrun::test
