/*
 * Lays rich text out into placed glyphs, then either draws them or finds the link under a point.
 * BuildGlyphs parses the string, measures each character, has BreakLines split the characters into
 * lines and places them by the alignment. Draw and FindLinkAt both run it anew on each call, so a
 * hit test agrees with the drawing when rect and scale are the same. The runs, advances, lines and
 * glyphs are scratch members overwritten by these const methods, so one Text must not be laid out
 * from two threads at once.
 */
#include "engine/ui/Text.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/FontAtlas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace eng {

const AutoRegister Text::Registration([] {
    RegisterEnum<TextAnchor>("TextAnchor", {{"UpperLeft", TextAnchor::UpperLeft},
                                            {"UpperCenter", TextAnchor::UpperCenter},
                                            {"UpperRight", TextAnchor::UpperRight},
                                            {"MiddleLeft", TextAnchor::MiddleLeft},
                                            {"MiddleCenter", TextAnchor::MiddleCenter},
                                            {"MiddleRight", TextAnchor::MiddleRight},
                                            {"LowerLeft", TextAnchor::LowerLeft},
                                            {"LowerCenter", TextAnchor::LowerCenter},
                                            {"LowerRight", TextAnchor::LowerRight}});
    Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::_text)
        .Field("fontSize", &Text::FontSize)
        .Field("bold", &Text::Bold)
        .Field("alignment", &Text::Alignment)
        .Field("richText", &Text::RichText)
        .Field("wordWrap", &Text::WordWrap)
        .Field("lineSpacing", &Text::LineSpacing);
});

// Greedy wrapping over `_runs` and `_advances`, which must already be filled, one advance per
// character and in the same units as `maxWidth`. Lines are half-open index ranges into the
// characters, and a newline belongs to none of them.
void Text::BreakLines(float maxWidth) const
{
    _lines.clear();
    const std::vector<RichChar>& chars = _runs.Chars;
    const auto widthOf = [&](std::size_t begin, std::size_t end) {
        while (end > begin && chars[end - 1].Code == U' ') {
            --end; // trailing spaces do not count for alignment
        }
        float width = 0.0f;
        for (std::size_t i = begin; i < end; ++i) {
            width += _advances[i];
        }
        return width;
    };
    const auto push = [&](std::size_t begin, std::size_t end) { _lines.push_back({begin, end, widthOf(begin, end)}); };

    std::size_t begin = 0;
    float x = 0.0f;
    // SIZE_MAX means the current line has no space to break at yet.
    std::size_t space = SIZE_MAX;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char32_t code = chars[i].Code;
        if (code == U'\n') {
            push(begin, i);
            begin = i + 1;
            x = 0.0f;
            space = SIZE_MAX;
            continue;
        }
        // With advances of 10 and a width of 45, "ab cdef" overflows at 'd' (40 + 10), so "ab"
        // becomes a line and the next starts at 'c'. Spaces never trigger a break, and `i > begin`
        // leaves at least one character on a line even when it is wider than the rect.
        if (WordWrap && maxWidth > 0.0f && code != U' ' && i > begin && x + _advances[i] > maxWidth) {
            if (space != SIZE_MAX) {
                push(begin, space);
                begin = space + 1;
            } else {
                push(begin, i); // a word longer than the line breaks where it overflows
                begin = i;
            }
            x = 0.0f;
            space = SIZE_MAX;
            // Characters between the break and `i` were already passed, so their widths are summed
            // again for the new line; after a break inside a word there are none.
            for (std::size_t k = begin; k < i; ++k) {
                x += _advances[k];
                if (chars[k].Code == U' ') {
                    space = k;
                }
            }
        }
        if (code == U' ') {
            space = i;
        }
        x += _advances[i];
    }
    // The last line has no newline to close it; text that ends in a newline therefore gets an
    // empty final line, which counts towards the block's height.
    push(begin, chars.size());
}

void Text::BuildGlyphs(const UiRect& rect, Vec2 unitScale, std::vector<TextGlyph>& out) const
{
    // Cleared before the early returns, so a layout that cannot be done leaves no glyphs from the
    // previous one.
    out.clear();
    const float pixelSize = FontSize * unitScale.y;
    if (_text.empty() || pixelSize <= 0.0f || !FontAtlas::Available()) {
        return;
    }
    const int size = FontAtlas::SizeFor(pixelSize);
    // Scales atlas measurements to the wanted size: for 30 pixels served from a size of 32, k is
    // 0.9375.
    const float k = pixelSize / static_cast<float>(size);
    const FontMetrics* metrics = FontAtlas::Metrics(Bold, size);
    if (metrics == nullptr) {
        return;
    }
    ParseRichText(_text, RichText, _runs);
    const std::vector<RichChar>& chars = _runs.Chars;
    _advances.resize(chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const bool bold = Bold || chars[i].Bold;
        const GlyphInfo* glyph = FontAtlas::Glyph(bold, size, chars[i].Code);
        float advance = glyph != nullptr ? glyph->Advance : 0.0f;
        if (i > 0 && chars[i - 1].Bold == chars[i].Bold) {
            advance += FontAtlas::Kerning(bold, size, chars[i - 1].Code, chars[i].Code);
        }
        _advances[i] = chars[i].Code == U'\n' ? 0.0f : advance * k;
    }
    BreakLines(rect.Size.x);

    const Vec2 fraction = AnchorFraction(Alignment);
    const float lineHeight = metrics->LineSkip * k * LineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(_lines.size());
    // y points up, so fraction 1 puts the block's top on the rect's top and 0 rests its bottom on
    // the rect's bottom. A block of 40 in a rect from 0 to 100 at 0.5 starts at 50 + 20 = 70 and
    // ends at 30.
    const float top = rect.Min.y + fraction.y * rect.Size.y + (1.0f - fraction.y) * blockHeight;
    const Color base = GetColor() * Tint();
    for (std::size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        const float lineTop = top - lineHeight * static_cast<float>(l);
        const float baseline = lineTop - metrics->Ascent * k;
        float pen = rect.Min.x + fraction.x * (rect.Size.x - line.Width);
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const RichChar& c = chars[i];
            // The glyph is looked up again (not kept from the first pass) because an atlas that
            // filled up in between moved every glyph.
            const GlyphInfo* glyph = FontAtlas::Glyph(Bold || c.Bold, size, c.Code);
            TextGlyph placed;
            // The cell spans the full advance and line height rather than the glyph's ink, so gaps
            // and spaces inside a link can be hit too.
            placed.CellMin = Vec2(pen, lineTop - lineHeight);
            placed.CellMax = Vec2(pen + _advances[i], lineTop);
            placed.Link = c.Link;
            placed.Tint = c.HasColor ? base * c.Tint : base;
            if (glyph != nullptr && glyph->Size.x > 0.0f) {
                placed.Min = Vec2(pen + glyph->Offset.x * k, baseline + (glyph->Offset.y - glyph->Size.y) * k);
                placed.Max = Vec2(pen + (glyph->Offset.x + glyph->Size.x) * k, baseline + glyph->Offset.y * k);
                placed.UvMin = glyph->UvMin;
                placed.UvMax = glyph->UvMax;
            } else {
                // A character without ink keeps its cell for link tests, but its empty quad is
                // skipped by Draw.
                placed.Min = placed.Max = Vec2(pen, baseline);
            }
            out.push_back(placed);
            pen += _advances[i];
        }
    }
}

std::string Text::FindLinkAt(Vec2 screenPoint) const
{
    return FindLinkAt(screenPoint, Ui::ScreenSize());
}

std::string Text::FindLinkAt(Vec2 screenPoint, IVec2 screen) const
{
    Vec2 unitScale(1.0f);
    const UiRect rect = RectTransform::RectOf(Owner(), screen, unitScale);
    BuildGlyphs(rect, unitScale, _glyphs);
    for (const TextGlyph& glyph : _glyphs) {
        // A negative link marks plain text. The upper bounds are exclusive, so a point on the
        // border of two neighbouring cells counts for just one of them.
        if (glyph.Link >= 0 && screenPoint.x >= glyph.CellMin.x && screenPoint.x < glyph.CellMax.x &&
            screenPoint.y >= glyph.CellMin.y && screenPoint.y < glyph.CellMax.y) {
            return _runs.LinkIds[static_cast<std::size_t>(glyph.Link)];
        }
    }
    return {};
}

void Text::Draw(const UiRect& rect, Vec2 unitScale, float alpha, UiMeshBuilder& out) const
{
    BuildGlyphs(rect, unitScale, _glyphs);
    bool started = false;
    for (const TextGlyph& glyph : _glyphs) {
        if (glyph.Max.x <= glyph.Min.x) {
            continue;
        }
        // The texture is chosen at the first visible glyph, so a text with nothing to show leaves
        // the builder untouched.
        if (!started) {
            out.UseTexture(&FontAtlas::Texture());
            started = true;
        }
        Color tint = glyph.Tint;
        tint.a *= alpha;
        out.Quad(glyph.Min, glyph.Max, glyph.UvMin, glyph.UvMax, tint);
    }
}

} // namespace eng
