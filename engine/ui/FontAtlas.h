#pragma once
// Glyphs of DejaVu Sans (regular and bold) rasterised on demand into one RGBA atlas texture (white,
// coverage in alpha). Glyphs are rasterised at a few fixed pixel sizes and drawn scaled, so a text
// that grows in a tween does not fill the atlas with every size in between.
//
// The font files are looked for at run time in the search directories and drawn by a
// `GlyphRasteriser`; when no file is found or nothing can draw them, the atlas logs that once and
// every lookup reports nothing, so texts draw nothing.

#include "engine/math/Math.h"
#include "engine/ui/GlyphRasteriser.h"
#include "engine/ui/UiDrawList.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

/// One glyph at one rasterised size, in that size's pixels.
struct GlyphInfo {
    Vec2 UvMin{0.0f};  ///< top left in the atlas
    Vec2 UvMax{0.0f};  ///< bottom right
    Vec2 Offset{0.0f}; ///< the bitmap's top-left corner from the pen at the baseline (y up)
    Vec2 Size{0.0f};   ///< bitmap size; zero for blanks
    float Advance = 0.0f;
};

class FontAtlas {
public:
    using RasteriserFactory = std::unique_ptr<GlyphRasteriser> (*)();

    FontAtlas() = delete;

    /// True when a font was found and opened (the first call looks, and logs once when none is).
    static bool Available();
    /// The rasterised size used to draw text `pixelSize` pixels tall.
    static int SizeFor(float pixelSize);
    /// Metrics of the font at rasterised size `size` (from `SizeFor`); null without a font.
    static const FontMetrics* Metrics(bool bold, int size);
    /// The glyph of `code` (a missing one draws the font's fallback box); null without a font.
    static const GlyphInfo* Glyph(bool bold, int size, char32_t code);
    /// Extra advance between `left` and `right`, in pixels of `size`.
    static float Kerning(bool bold, int size, char32_t left, char32_t right);
    /// The atlas, the same object for the whole program; its version changes when glyphs are added.
    static const UiTexture& Texture();

    /// Directories searched for "DejaVuSans.ttf" and "DejaVuSans-Bold.ttf", in order; takes effect
    /// at the next lookup.
    static void SetSearchPaths(std::vector<std::string> directories);
    /// Draws glyphs with `rasteriser` from the next lookup on (null: with nothing, so texts draw
    /// nothing); closes the fonts and empties the atlas. Until `Reset`.
    static void SetRasteriser(std::unique_ptr<GlyphRasteriser> rasteriser);
    /// What makes the rasteriser used unless another is set. The platform layer sets it while the
    /// program starts, before `main`; set again, it replaces the earlier one.
    static void SetDefaultRasteriser(RasteriserFactory factory);

    /// Closes the fonts, empties the atlas and restores the default search paths and rasteriser.
    static void Reset();
};

} // namespace eng
