#include "engine/render/Screenshot.h"

// Debian's libstb ships the implementation in libstb itself, so only the declarations are
// included here; defining STB_IMAGE_WRITE_IMPLEMENTATION as well would make a second copy.
#include <stb_image_write.h>

namespace eng {

bool WritePng(const std::string& path, IVec2 size, const std::vector<std::uint8_t>& rgba)
{
    if (size.x <= 0 || size.y <= 0 ||
        rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
        return false;
    }
    return stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4) != 0;
}

} // namespace eng
