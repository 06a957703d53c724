/*
 * Decodes an image file into an Image of four bytes per pixel, freeing the decoder's buffer once
 * the pixels are copied.
 */
#include "tests/window/Png.h"

#include <stb_image.h>

namespace sightrun::test {

Image LoadPng(const std::filesystem::path& path)
{
    Image image;
    int channels = 0;
    if (unsigned char* pixels = stbi_load(path.c_str(), &image.width, &image.height, &channels, 4)) {
        image.rgba.assign(pixels, pixels + static_cast<std::size_t>(image.width) * image.height * 4);
        stbi_image_free(pixels);
    }
    return image;
}

} // namespace sightrun::test
