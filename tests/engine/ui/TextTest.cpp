/*
 * Follows text from markup to draw list: parsing into characters with style and link data, layout
 * into glyph cells, link lookup by screen point, and quads that sample the font atlas. The parser
 * test needs no world; the others put a label on a canvas and read it through Layout, which gives
 * glyph cells in pixels, or BuildUiDrawList, which gives vertices. Cells have y growing upward and
 * vertices downward, so "lower" compares opposite ways in the two. Tests that index glyphs first
 * assert that the font is available, because without it the layout is empty.
 */
#include "tests/engine/ui/UiFixture.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRender.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng::test {
namespace {

class TextTest : public UiFixture {
protected:
    // The label is centred on the screen: at 1080 x 1920 the default size covers x 40..1040 and y
    // 760..1160. Font size and alignment are left for the test to set before it lays the text out.
    Text& MakeText(std::string content, Vec2 size = Vec2(1000.0f, 400.0f))
    {
        Canvas& canvas = MakeCanvas("Canvas");
        RectTransform& rect = MakeElement(canvas.Owner(), "Label", Vec2(0.5f), Vec2(0.0f), size);
        auto& text = rect.Owner().AddComponent<Text>();
        text.SetText(std::move(content));
        return text;
    }

    // Lays the text out as for a screen of the given size, without building a draw list. RectOf
    // has to run first, since BuildGlyphs works inside the rect it returns.
    std::vector<TextGlyph> Layout(const Text& text, IVec2 screen = IVec2(1080, 1920))
    {
        Vec2 unitScale(1.0f);
        const UiRect rect = RectTransform::RectOf(text.Owner(), screen, unitScale);
        std::vector<TextGlyph> glyphs;
        text.BuildGlyphs(rect, unitScale, glyphs);
        return glyphs;
    }
};

TEST(RichTextTest, MarkupBecomesSpansAndUnknownTagsStay)
{
    RichTextRuns runs;
    // The characters left are a, b, c, d, then the unknown tag's three, then é, whose UTF-8 bytes
    // make one character. Index 4 is therefore the "<" of the tag kept as text, just after the
    // link has closed.
    ParseRichText("a<b>b</b><color=#FF000080>c</color><link=\"x\">d</link><i>é", true, runs);
    std::u32string codes;
    for (const RichChar& c : runs.Chars) {
        codes += c.Code;
    }
    EXPECT_EQ(codes, U"abcd<i>\u00e9");
    EXPECT_TRUE(runs.Chars[1].Bold);
    EXPECT_FALSE(runs.Chars[2].Bold);
    EXPECT_TRUE(runs.Chars[2].HasColor);
    EXPECT_NEAR(runs.Chars[2].Tint.a, 128.0f / 255.0f, 1e-6f);
    ASSERT_EQ(runs.LinkIds, std::vector<std::string>{"x"});
    EXPECT_EQ(runs.Chars[3].Link, 0);
    EXPECT_EQ(runs.Chars[4].Link, -1);

    ParseRichText("<b>x</b>\xff", false, runs); // markup off; a stray byte becomes U+FFFD
    // With markup off the tags count as text: 3 + 1 + 4 characters, and one for the stray byte.
    // The total also shows that parsing replaces what the reused runs held before.
    EXPECT_EQ(runs.Chars.size(), 9u);
    EXPECT_EQ(runs.Chars.back().Code, U'\uFFFD');
}

TEST_F(TextTest, LinkHitTestFindsTheSpanUnderThePoint)
{
    ASSERT_TRUE(FontAtlas::Available()) << "fonts-dejavu-core is a build dependency";
    Text& text = MakeText("Read the <link=\"https://example.com/tos\">terms of service</link> and "
                          "<link='pp'>privacy</link>.");
    text.FontSize = 40.0f;
    const std::vector<TextGlyph> glyphs = Layout(text);
    // Spaces get a glyph too and tags get none, so a glyph's index is its character's index in the
    // visible string. The indices below rely on this: "terms" starts at 9, "and" at 26, "privacy"
    // at 30.
    ASSERT_EQ(glyphs.size(), std::string("Read the terms of service and privacy.").size());

    const auto centreOf = [](const TextGlyph& g) { return (g.CellMin + g.CellMax) * 0.5f; };
    const IVec2 screen(1080, 1920);
    EXPECT_EQ(text.FindLinkAt(centreOf(glyphs[9]), screen), "https://example.com/tos");  // "t" of terms
    EXPECT_EQ(text.FindLinkAt(centreOf(glyphs[14]), screen), "https://example.com/tos"); // the space inside
    EXPECT_EQ(text.FindLinkAt(centreOf(glyphs[31]), screen), "pp");
    EXPECT_EQ(text.FindLinkAt(centreOf(glyphs[2]), screen), "");  // "Read"
    EXPECT_EQ(text.FindLinkAt(centreOf(glyphs[26]), screen), ""); // "and"
    // This point lies outside the label's rect altogether.
    EXPECT_EQ(text.FindLinkAt(Vec2(5.0f), screen), "");

    // On a half-size screen the text scales with the canvas and the same glyph still hits.
    const std::vector<TextGlyph> small = Layout(text, IVec2(540, 960));
    // The lookup must be given the same screen size the glyphs were laid out for, as both work in
    // that screen's pixels.
    EXPECT_EQ(text.FindLinkAt(centreOf(small[31]), IVec2(540, 960)), "pp");
    EXPECT_NEAR(small[31].CellMax.x - small[31].CellMin.x, (glyphs[31].CellMax.x - glyphs[31].CellMin.x) * 0.5f, 1.5f);
}

TEST_F(TextTest, LinesWrapAtSpacesAndFollowTheAlignment)
{
    ASSERT_TRUE(FontAtlas::Available());
    Text& text = MakeText("one two three four five six", Vec2(300.0f, 600.0f));
    text.FontSize = 50.0f;
    text.Alignment = TextAnchor::MiddleCenter;
    const std::vector<TextGlyph> glyphs = Layout(text);
    // Rect: x 390..690, y 660..1260 on a 1080 x 1920 screen.
    float lowest = 1e9f;
    float highest = -1e9f;
    for (const TextGlyph& g : glyphs) {
        // Each cell must stay within the rect's width, with one pixel allowed for rounding.
        EXPECT_GE(g.CellMin.x, 389.0f);
        EXPECT_LE(g.CellMax.x, 691.0f);
        lowest = std::min(lowest, g.CellMin.y);
        highest = std::max(highest, g.CellMax.y);
    }
    EXPECT_GT(highest - lowest, 100.0f);                  // more than one line
    EXPECT_NEAR((highest + lowest) * 0.5f, 960.0f, 1.0f); // the block is centred vertically

    text.SetText("a\nb");
    const std::vector<TextGlyph> two = Layout(text);
    // The line break itself yields no glyph.
    ASSERT_EQ(two.size(), 2u);
    // The second line is the lower one, so its y is smaller, by at least 40 pixels at a font size
    // of 50.
    EXPECT_LT(two[1].CellMax.y, two[0].CellMax.y - 40.0f);
    // The sum of both edges is twice the centre: 2 x 540.
    EXPECT_NEAR(two[0].CellMin.x + two[0].CellMax.x, 1080.0f, 1.0f); // centred horizontally
}

TEST_F(TextTest, MissingFontLogsOnceAndDrawsNothing)
{
    FontAtlas::SetSearchPaths({"/nonexistent/fonts"});
    Text& text = MakeText("hello");
    UiDrawList list;
    BuildUiDrawList(World(), 1080, 1920, list);
    // The second build, like the Layout call below, meets the missing font again and must not log
    // it again.
    BuildUiDrawList(World(), 1080, 1920, list);
    EXPECT_TRUE(list.Vertices.empty());
    EXPECT_TRUE(Layout(text).empty());
    EXPECT_EQ(std::count_if(LogLines.begin(), LogLines.end(),
                            [](const LogLine& l) { return l.Text.find("DejaVuSans.ttf") != std::string::npos; }),
              1);
}

TEST_F(TextTest, GlyphsDrawFromTheAtlasWithTheLabelColourAndOpacity)
{
    ASSERT_TRUE(FontAtlas::Available());
    Text& text = MakeText("Hi <color=#00FF00>g</color>");
    text.SetColor(Color(1.0f, 0.0f, 0.0f, 1.0f));
    text.FontSize = 60.0f;
    UiDrawList list;
    BuildUiDrawList(World(), 1080, 1920, list);
    // One command is enough because the quads all share the atlas texture.
    ASSERT_EQ(list.Commands.size(), 1u);
    EXPECT_EQ(list.Commands[0].Texture, &FontAtlas::Texture());
    ASSERT_EQ(list.Vertices.size(), 3u * 4u); // H, i and g; the space has no quad
    EXPECT_EQ(list.Vertices[0].Tint, Color(1.0f, 0.0f, 0.0f, 1.0f));
    // Each quad has four vertices, so vertex 8 is the first of the third quad, "g". The span's
    // colour multiplies the label's: (1, 0, 0) times (0, 1, 0) is black.
    EXPECT_EQ(list.Vertices[8].Tint, Color(0.0f, 0.0f, 0.0f, 1.0f)); // red times green
    // The atlas holds coverage under each glyph's uvs.
    const UiTexture& atlas = FontAtlas::Texture();
    // Vertices 0 and 2 are opposite corners of the quad, so their average is the middle of "H" in
    // the atlas.
    const Vec2 uv = (list.Vertices[0].Uv + list.Vertices[2].Uv) * 0.5f;
    const auto x = static_cast<int>(uv.x * static_cast<float>(atlas.Width));
    const auto y = static_cast<int>(uv.y * static_cast<float>(atlas.Height));
    int covered = 0;
    // Seven pixels in a column are tried, since the bar need not lie exactly at the middle. Pixels
    // are four bytes each, and the fourth holds the coverage.
    for (int dy = -3; dy <= 3; ++dy) {
        covered += atlas.Pixels[(static_cast<std::size_t>(y + dy) * static_cast<std::size_t>(atlas.Width) +
                                 static_cast<std::size_t>(x)) *
                                    4 +
                                3] > 128;
    }
    EXPECT_GT(covered, 0); // the middle of "H" crosses its bar
    // A glyph's quad sits on the line: "g" reaches below the baseline of "H".
    EXPECT_GT(list.Vertices[10].Position.y, list.Vertices[2].Position.y);
}

} // namespace
} // namespace eng::test
