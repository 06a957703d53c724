/*
 * Checks how FontAtlas places, reuses and reports glyphs, with fakes standing in for real font
 * rendering. A test hands a FakeRasteriser to FontAtlas::SetRasteriser; the font it opens then
 * copies drawings from a table the test supplied. A successful Draw bumps a counter the test owns,
 * which tells a fresh drawing from one served from the atlas. Log lines gathered by the fixture
 * show what was reported.
 */
#include "tests/support/WorldFixture.h"

#include "engine/ui/FontAtlas.h"
#include "engine/ui/GlyphRasteriser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::test {
namespace {

/// What the fake font draws for one code; a code it has no drawing for it cannot draw.
struct Drawing {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Coverage;
    Vec2 Origin{0.0f};
    float Advance = 0.0f;
};

/// How often each code was drawn, across every font the rasteriser opened.
using DrawCounts = std::map<char32_t, int>;

// Holds references only: the drawings belong to the FakeRasteriser that opened it and the counts
// to the test, so both must outlive the font.
class FakeFont final : public RasterFont {
public:
    FakeFont(const std::map<char32_t, Drawing>& drawings, DrawCounts& draws) : _drawings(drawings), _draws(draws) {}

    FontMetrics Metrics() const override { return {10.0f, 3.0f, 14.0f}; }
    bool Draw(char32_t code, GlyphBitmap& out) override
    {
        const auto it = _drawings.find(code);
        // An unknown code leaves `out` untouched and is not counted, so the counts cover
        // successful drawings only.
        if (it == _drawings.end()) {
            return false;
        }
        ++_draws[code];
        out.Width = it->second.Width;
        out.Height = it->second.Height;
        out.Coverage = it->second.Coverage;
        out.Origin = it->second.Origin;
        out.Advance = it->second.Advance;
        return true;
    }
    float Kerning(char32_t, char32_t) override { return 0.0f; }

private:
    const std::map<char32_t, Drawing>& _drawings;
    DrawCounts& _draws;
};

class FakeRasteriser final : public GlyphRasteriser {
public:
    // Takes the table by value and keeps it, since the fonts from Open refer to it; `starts` false
    // makes Start fail.
    FakeRasteriser(std::map<char32_t, Drawing> drawings, DrawCounts& draws, bool starts = true)
        : _drawings(std::move(drawings)), _draws(draws), _starts(starts)
    {}

    bool Start(std::string& error) override
    {
        error = "the fake refuses";
        return _starts;
    }
    std::unique_ptr<RasterFont> Open(const std::string&, int, std::string&) override
    {
        return std::make_unique<FakeFont>(_drawings, _draws);
    }

private:
    std::map<char32_t, Drawing> _drawings;
    DrawCounts& _draws;
    bool _starts;
};

// Coverage is 200 in every pixel, so trimming finds no empty edge to remove and the glyph keeps
// its full size.
Drawing Filled(int width, int height)
{
    return Drawing{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height, 200),
                   Vec2(0.0f, 10.0f), static_cast<float>(width)};
}

class FontAtlasTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The fake ignores the files, but the atlas still looks for them first.
        ASSERT_TRUE(FontAtlas::Available()) << "fonts-dejavu-core is a build dependency";
    }

    std::size_t Warnings(std::string_view fragment) const
    {
        return static_cast<std::size_t>(std::count_if(LogLines.begin(), LogLines.end(), [&](const LogLine& line) {
            return line.Level == LogLevel::Warning && line.Text.find(fragment) != std::string::npos;
        }));
    }

    DrawCounts Draws;
};

TEST_F(FontAtlasTest, AGlyphIsTrimmedToItsCoverageAndPlacedFromItsOrigin)
{
    // A 6 x 5 drawing covered only in columns 3 and 4 of rows 1 to 3.
    Drawing a{6, 5, std::vector<std::uint8_t>(30, 0), Vec2(-1.0f, 10.0f), 7.0f};
    for (int y = 1; y <= 3; ++y) {
        // Gives each covered pixel its own value, from 10 and 15 in row 1 to 30 and 35 in row 3,
        // so a shifted or transposed copy fails the pixel checks below.
        a.Coverage[static_cast<std::size_t>(y) * 6 + 3] = static_cast<std::uint8_t>(10 * y);
        a.Coverage[static_cast<std::size_t>(y) * 6 + 4] = static_cast<std::uint8_t>(10 * y + 5);
    }
    FontAtlas::SetRasteriser(std::make_unique<FakeRasteriser>(
        std::map<char32_t, Drawing>{{U'A', a}, {U' ', Drawing{0, 0, {}, Vec2(0.0f), 4.0f}}}, Draws));

    const GlyphInfo* glyph = FontAtlas::Glyph(false, 16, U'A');
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->Size, Vec2(2.0f, 3.0f));
    // Trimming drops three empty columns on the left and one empty row on top. With y running up
    // from the pen, the corner moves from (-1, 10) to (2, 9).
    EXPECT_EQ(glyph->Offset, Vec2(-1.0f + 3.0f, 10.0f - 1.0f)); // the covered part's corner from the pen
    EXPECT_EQ(glyph->Advance, 7.0f);
    const UiTexture& atlas = FontAtlas::Texture();
    // Adding 0.5 before the truncating cast rounds to the nearest pixel; a product such as 2.9999
    // would otherwise land one pixel short.
    const auto x0 = static_cast<int>(glyph->UvMin.x * static_cast<float>(atlas.Width) + 0.5f);
    const auto y0 = static_cast<int>(glyph->UvMin.y * static_cast<float>(atlas.Height) + 0.5f);
    EXPECT_EQ(static_cast<int>(glyph->UvMax.x * static_cast<float>(atlas.Width) + 0.5f), x0 + 2);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(atlas.Width) +
                                    static_cast<std::size_t>(x0 + x)) *
                                   4;
            // A pixel's first byte is 255 and the coverage goes in its fourth; x = 1, y = 2
            // expects 10 * 3 + 5 = 35.
            EXPECT_EQ(atlas.Pixels[at], 255);
            EXPECT_EQ(atlas.Pixels[at + 3], 10 * (y + 1) + 5 * x) << "pixel " << x << ", " << y;
        }
    }

    const GlyphInfo* blank = FontAtlas::Glyph(false, 16, U' ');
    EXPECT_EQ(blank->Size, Vec2(0.0f));
    EXPECT_EQ(blank->Advance, 4.0f);
    // A code the font cannot draw is empty, and the atlas keeps what it holds.
    const std::uint32_t version = atlas.Version;
    // The result is an empty glyph, not null. `atlas` is a reference, so the Version compared
    // below is the live one, against the copy taken before this call.
    const GlyphInfo* undrawable = FontAtlas::Glyph(false, 16, U'?');
    EXPECT_EQ(undrawable->Advance, 0.0f);
    EXPECT_EQ(undrawable->Size, Vec2(0.0f));
    EXPECT_EQ(atlas.Version, version);
    EXPECT_EQ(FontAtlas::Glyph(false, 16, U'A')->UvMin, glyph->UvMin);
    EXPECT_EQ(Draws[U'A'], 1); // drawn once, then served from the atlas
}

TEST_F(FontAtlasTest, AFullAtlasStartsOverAndSaysSoOnce)
{
    // Two of these fit the atlas one above the other; a third does not.
    std::map<char32_t, Drawing> drawings;
    for (char32_t code : {U'a', U'b', U'c', U'd', U'e'}) {
        drawings[code] = Filled(1000, 1000);
    }
    FontAtlas::SetRasteriser(std::make_unique<FakeRasteriser>(drawings, Draws));
    // Kept as a value, because a later call empties the atlas and the place must still be there to
    // compare.
    const Vec2 firstPlace = FontAtlas::Glyph(false, 16, U'a')->UvMin;
    FontAtlas::Glyph(false, 16, U'b');
    EXPECT_EQ(Warnings("atlas is full"), 0u);

    const GlyphInfo* third = FontAtlas::Glyph(false, 16, U'c');
    EXPECT_EQ(third->UvMin, firstPlace); // the emptied atlas takes it first
    EXPECT_EQ(third->Size, Vec2(1000.0f));
    EXPECT_EQ(Warnings("atlas is full"), 1u);
    // What was in the atlas before is drawn again when asked for.
    EXPECT_NE(FontAtlas::Glyph(false, 16, U'a')->UvMin, firstPlace);
    EXPECT_EQ(Draws[U'a'], 2);

    // 'c' and 'a' now hold both places, so these calls force another restart, yet the warning
    // count stays at 1.
    FontAtlas::Glyph(false, 16, U'd'); // fills it up again
    FontAtlas::Glyph(false, 16, U'e');
    EXPECT_EQ(Warnings("atlas is full"), 1u);
}

struct MissingRasteriserCase {
    const char* Name;
    bool HasRasteriser;
};

// Built on WorldFixture directly, so it does not go through FontAtlasTest's demand that fonts are
// available before a case installs its own rasteriser.
class MissingRasteriserTest : public WorldFixture, public ::testing::WithParamInterface<MissingRasteriserCase> {};

TEST_P(MissingRasteriserTest, TextsDrawNothingAndItIsSaidOnce)
{
    DrawCounts draws;
    // The fake does have a drawing for 'A', so the empty `draws` below shows that the failed
    // start, not a missing drawing, stopped it.
    FontAtlas::SetRasteriser(GetParam().HasRasteriser ? std::make_unique<FakeRasteriser>(
                                                            std::map<char32_t, Drawing>{{U'A', Filled(4, 4)}}, draws,
                                                            /*starts=*/false)
                                                      : nullptr);
    EXPECT_FALSE(FontAtlas::Available());
    EXPECT_EQ(FontAtlas::Metrics(false, 16), nullptr);
    EXPECT_EQ(FontAtlas::Glyph(false, 16, U'A'), nullptr);
    EXPECT_EQ(FontAtlas::Kerning(false, 16, U'A', U'V'), 0.0f);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(std::count_if(LogLines.begin(), LogLines.end(),
                            [](const LogLine& l) { return l.Text.find("texts draw nothing") != std::string::npos; }),
              1);
}

INSTANTIATE_TEST_SUITE_P(Rasterisers, MissingRasteriserTest,
                         ::testing::Values(MissingRasteriserCase{"None", false},
                                           MissingRasteriserCase{"OneThatCannotStart", true}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace eng::test
