#pragma once
// Writes screenshots as PNG files.

#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// Writes `rgba` (size.x * size.y * 4 bytes, rows from the top, as `Renderer::ReadPixels` gives)
/// to `path` as a PNG; false when the size does not match the pixels or the file cannot be written.
bool WritePng(const std::string& path, IVec2 size, const std::vector<std::uint8_t>& rgba);

} // namespace eng
