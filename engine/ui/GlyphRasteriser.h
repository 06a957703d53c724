#pragma once
// What turns font files into glyph bitmaps for the text atlas. The atlas finds the files, packs
// the bitmaps and caches them; a rasteriser only opens fonts and draws one glyph at a time. The
// platform layer registers the default one (see `FontAtlas::SetDefaultRasteriser`), so text is
// laid out alike in windowed runs, headless runs and tests.

#include "engine/math/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct FontMetrics {
    float Ascent = 0.0f;  ///< above the baseline, positive
    float Descent = 0.0f; ///< below the baseline, positive
    float LineSkip = 0.0f;
};

/// One glyph as a rasteriser draws it, before the atlas trims it to its covered pixels.
struct GlyphBitmap {
    float Advance = 0.0f;
    int Width = 0; ///< zero for a blank (advance only)
    int Height = 0;
    /// `Width` x `Height` coverage values (0 to 255), rows from the top.
    std::vector<std::uint8_t> Coverage;
    /// Where the bitmap's top-left corner is from the pen at the baseline, in pixels (y up).
    Vec2 Origin{0.0f};
};

/// A font opened at one pixel size. Closed when destroyed, which the atlas does before it lets
/// the rasteriser that opened it go.
class RasterFont {
public:
    virtual ~RasterFont() = default;

    virtual FontMetrics Metrics() const = 0;
    /// Draws `code` (a code the font lacks as its fallback box) into `out`, reusing its storage;
    /// false when the font cannot draw it at all.
    virtual bool Draw(char32_t code, GlyphBitmap& out) = 0;
    /// Extra advance between `left` and `right`, in pixels.
    virtual float Kerning(char32_t left, char32_t right) = 0;
};

class GlyphRasteriser {
public:
    virtual ~GlyphRasteriser() = default;

    /// Readies the rasteriser before fonts are opened; called again after the atlas looks for its
    /// files anew. False, with `error` saying why, when it cannot work.
    virtual bool Start(std::string& error) = 0;
    /// The font file at `path` opened at `pixelSize`, or null with `error` saying why.
    virtual std::unique_ptr<RasterFont> Open(const std::string& path, int pixelSize, std::string& error) = 0;
};

} // namespace eng
