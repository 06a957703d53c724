#pragma once
// A text label drawn with DejaVu Sans from the glyph atlas. The font size is in reference pixels
// (scaled with the canvas); lines wrap at spaces to the element's width and are aligned inside its
// rectangle. With `RichText` on, the markup of RichText.h applies, and `FindLinkAt` reports which
// <link> span lies under a pointer.

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

#include <string>
#include <vector>

namespace eng {

/// One laid-out character, in screen pixels (bottom-left origin).
struct TextGlyph {
    Vec2 Min{0.0f}; ///< bitmap corners; equal for blanks
    Vec2 Max{0.0f};
    Vec2 UvMin{0.0f};
    Vec2 UvMax{0.0f};
    /// The character's cell: from its pen position across its advance, the full line's height.
    /// Hit tests use it, so gaps between letters of a link still count as the link.
    Vec2 CellMin{0.0f};
    Vec2 CellMax{0.0f};
    Color Tint{1.0f};
    int Link = -1;
};

class Text : public Graphic {
public:
    float FontSize = 36.0f; ///< reference pixels
    bool Bold = false;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool RichText = true;
    bool WordWrap = true;
    float LineSpacing = 1.0f; ///< multiplies the font's line height

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    /// Lays the text out in `rect` (one local unit = `unitScale` pixels) into `out` (cleared
    /// first), tinted with the label's colour. Empty when no font is available.
    void BuildGlyphs(const UiRect& rect, Vec2 unitScale, std::vector<TextGlyph>& out) const;
    /// The id of the link under `screenPoint` (pixels, bottom-left origin) as laid out on a screen
    /// of `Ui::ScreenSize()`; empty when no link is there.
    std::string FindLinkAt(Vec2 screenPoint) const;
    std::string FindLinkAt(Vec2 screenPoint, IVec2 screen) const;

    void Draw(const UiRect& rect, Vec2 unitScale, float alpha, UiMeshBuilder& out) const override;

    static const AutoRegister Registration;

private:
    struct Line {
        std::size_t Begin = 0;
        std::size_t End = 0;
        float Width = 0.0f;
    };

    void BreakLines(float maxWidth) const;

    std::string _text;
    // Scratch kept between frames so laying out allocates only when a text grows.
    mutable RichTextRuns _runs;
    mutable std::vector<float> _advances;
    mutable std::vector<Line> _lines;
    mutable std::vector<TextGlyph> _glyphs;
};

} // namespace eng
