/*
 * Rasterises glyphs on demand and packs them into one shared texture, kept with the fonts in a
 * single static state. Each request goes through Open, which runs the one-time file and rasteriser
 * lookup in Look and opens the font for that weight and size. Glyph then draws a missing
 * character, trims it in AddDrawn and places it with Pack. When there is no room, the texture is
 * emptied along with every cached glyph, and the version number rises with each change to the
 * pixels.
 */
#include "engine/ui/FontAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace eng {
namespace {

// Pixels. At four bytes each the texture takes 1024 * 2048 * 4 = 8388608 bytes.
constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 2048;
// Empty pixels left of and above each glyph, so that filtered sampling does not pick up a
// neighbour.
constexpr int Padding = 1;
// Must stay in ascending order: SizeFor takes the first that is large enough.
constexpr std::array<int, 8> RasterSizes = {12, 16, 24, 32, 48, 64, 96, 128};

std::vector<std::string> DefaultSearchPaths()
{
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/local/share/fonts/truetype/dejavu",
            "/usr/local/share/fonts"};
}

// A static inside a function is created on first use, so the factory can be set during static
// initialisation in any order.
FontAtlas::RasteriserFactory& DefaultRasteriser()
{
    static FontAtlas::RasteriserFactory factory = nullptr;
    return factory;
}

// A null font records a failed open; the entry stays, so the same file is not tried and logged
// again on each request.
struct SizedFont {
    std::unique_ptr<RasterFont> font;
    FontMetrics metrics;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
};

struct AtlasState {
    // Declared before the fonts, so that it is destroyed after them.
    std::unique_ptr<GlyphRasteriser> rasteriser;
    bool rasteriserChosen = false; ///< false: the default is made at the next lookup
    std::vector<std::string> searchPaths = DefaultSearchPaths();
    // Set by the first lookup whether it succeeds or not, so a failure is logged once and holds
    // until the fonts are forgotten.
    bool looked = false;
    std::array<std::string, 2> files; // regular, bold (bold falls back to regular)
    // Map entries keep their address when others are added, so pointers handed out by Open stay
    // valid until the map is cleared.
    std::map<std::pair<bool, int>, SizedFont> fonts;
    GlyphBitmap drawn; ///< the glyph being added, kept for its storage
    UiTexture texture;
    std::uint32_t version = 0;
    // The next free spot: glyphs fill a shelf from left to right, and a new shelf starts below the
    // tallest glyph of the last.
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool warnedFull = false;
};

AtlasState& AtlasInstance()
{
    static AtlasState state;
    return state;
}

// Cached glyphs must go together with the pixels, as their texture coordinates would point at
// erased or reused areas. Glyph pointers returned earlier become invalid; the open fonts and their
// metrics stay.
void ClearAtlas(AtlasState& state)
{
    state.texture.Width = AtlasWidth;
    state.texture.Height = AtlasHeight;
    state.texture.Pixels.assign(static_cast<std::size_t>(AtlasWidth) * AtlasHeight * 4, 0);
    state.texture.Version = ++state.version;
    state.shelfX = state.shelfY = state.shelfHeight = 0;
    for (auto& [key, sized] : state.fonts) {
        sized.glyphs.clear();
    }
}

/// Forgets the fonts and the files, so the next lookup looks again.
void Forget(AtlasState& state)
{
    state.fonts.clear();
    state.looked = false;
    state.files = {};
}

std::string FindFile(const AtlasState& state, const char* name)
{
    for (const std::string& directory : state.searchPaths) {
        const std::filesystem::path path = std::filesystem::path(directory) / name;
        std::error_code error;
        // The overload with an error code reports a missing or unreadable directory as false
        // instead of throwing.
        if (std::filesystem::is_regular_file(path, error)) {
            return path.string();
        }
    }
    return {};
}

bool Look(AtlasState& state)
{
    if (state.looked) {
        // An empty first file name doubles as the mark of a failed lookup, which is why a
        // rasteriser that does not start clears it below.
        return !state.files[0].empty();
    }
    state.looked = true;
    if (!state.rasteriserChosen) {
        state.rasteriserChosen = true;
        state.rasteriser = DefaultRasteriser() != nullptr ? DefaultRasteriser()() : nullptr;
    }
    state.files[0] = FindFile(state, "DejaVuSans.ttf");
    state.files[1] = FindFile(state, "DejaVuSans-Bold.ttf");
    if (state.files[0].empty()) {
        Log::Warning("Text: no DejaVuSans.ttf in the font directories (install fonts-dejavu-core); texts draw nothing");
        return false;
    }
    if (state.files[1].empty()) {
        state.files[1] = state.files[0];
    }
    // Logged as it stands when there is no rasteriser at all; otherwise Start receives it for its
    // own message.
    std::string error = "this program has no glyph rasteriser";
    if (state.rasteriser == nullptr || !state.rasteriser->Start(error)) {
        Log::Warning("Text: the font library did not start ({}); texts draw nothing", error);
        state.files[0].clear();
        return false;
    }
    // Only the first successful lookup allocates. After a change of search paths the old pixels
    // remain and packing continues behind them.
    if (state.texture.Pixels.empty()) {
        ClearAtlas(state);
    }
    return true;
}

SizedFont* Open(bool bold, int size)
{
    AtlasState& state = AtlasInstance();
    if (!Look(state)) {
        return nullptr;
    }
    auto [it, inserted] = state.fonts.try_emplace({bold, size});
    SizedFont& sized = it->second;
    if (inserted) {
        const std::string& file = state.files[bold ? 1 : 0];
        std::string error;
        sized.font = state.rasteriser->Open(file, size, error);
        if (sized.font == nullptr) {
            Log::Warning("Text: cannot open {} ({})", file, error);
        } else {
            sized.metrics = sized.font->Metrics();
        }
    }
    return sized.font != nullptr ? &sized : nullptr;
}

struct CoveredRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// Copies the covered part of `bitmap` into the atlas; false when the atlas has no room left.
bool Pack(AtlasState& state, const GlyphBitmap& bitmap, CoveredRect crop, GlyphInfo& glyph)
{
    // With the shelf at 1000, a glyph 30 wide needs 1000 + 30 + 1 = 1031 pixels, more than 1024,
    // and moves to a new shelf.
    if (state.shelfX + crop.w + Padding > AtlasWidth) {
        state.shelfY += state.shelfHeight + Padding;
        state.shelfX = 0;
        state.shelfHeight = 0;
    }
    // The width test catches a glyph too wide even for an empty shelf.
    if (state.shelfY + crop.h + Padding > AtlasHeight || crop.w + Padding > AtlasWidth) {
        return false;
    }
    const int x0 = state.shelfX + Padding;
    const int y0 = state.shelfY + Padding;
    for (int y = 0; y < crop.h; ++y) {
        const std::uint8_t* row = bitmap.Coverage.data() + static_cast<std::ptrdiff_t>(crop.y + y) * bitmap.Width;
        for (int x = 0; x < crop.w; ++x) {
            std::uint8_t* target = &state.texture.Pixels[(static_cast<std::size_t>(y0 + y) * AtlasWidth + x0 + x) * 4];
            // White with the coverage in alpha, so the colour a text is drawn with is not altered
            // by the texture.
            target[0] = target[1] = target[2] = 255;
            target[3] = row[crop.x + x];
        }
    }
    // Coordinates run along pixel edges: a glyph 10 wide at x 1 spans 1/1024 to 11/1024.
    glyph.UvMin = Vec2(static_cast<float>(x0) / AtlasWidth, static_cast<float>(y0) / AtlasHeight);
    glyph.UvMax = Vec2(static_cast<float>(x0 + crop.w) / AtlasWidth, static_cast<float>(y0 + crop.h) / AtlasHeight);
    state.shelfX = x0 + crop.w;
    state.shelfHeight = std::max(state.shelfHeight, crop.h + Padding);
    state.texture.Version = ++state.version;
    return true;
}

// Adds the glyph the font drew, trimmed to its covered pixels; false when the atlas is full.
bool AddDrawn(AtlasState& state, const GlyphBitmap& bitmap, GlyphInfo& glyph)
{
    glyph.Advance = bitmap.Advance;
    // The bounds start inside out, so a bitmap without a covered pixel leaves right below left and
    // is recognised as blank.
    int left = bitmap.Width;
    int top = bitmap.Height;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < bitmap.Height; ++y) {
        for (int x = 0; x < bitmap.Width; ++x) {
            if (bitmap.Coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.Width) + x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    if (right < left || bottom < top) {
        return true; // a blank: advance only
    }
    // Both bounds are inclusive: covered columns 2 to 5 make a width of 4.
    const CoveredRect crop{left, top, right - left + 1, bottom - top + 1};
    if (!Pack(state, bitmap, crop, glyph)) {
        return false;
    }
    // Trimming moves the origin: cutting 2 columns and 3 rows from an origin of (1, 20) gives (3,
    // 17).
    glyph.Offset = Vec2(bitmap.Origin.x + static_cast<float>(left), bitmap.Origin.y - static_cast<float>(top));
    glyph.Size = Vec2(static_cast<float>(crop.w), static_cast<float>(crop.h));
    return true;
}

} // namespace

bool FontAtlas::Available()
{
    return Look(AtlasInstance());
}

// Rounds up to a raster size, so text is normally scaled down rather than up: 20 gives 24. Above
// the largest size it settles for 128.
int FontAtlas::SizeFor(float pixelSize)
{
    for (int size : RasterSizes) {
        if (static_cast<float>(size) >= pixelSize) {
            return size;
        }
    }
    return RasterSizes.back();
}

const FontMetrics* FontAtlas::Metrics(bool bold, int size)
{
    SizedFont* sized = Open(bold, size);
    return sized != nullptr ? &sized->metrics : nullptr;
}

const GlyphInfo* FontAtlas::Glyph(bool bold, int size, char32_t code)
{
    SizedFont* sized = Open(bold, size);
    if (sized == nullptr) {
        return nullptr;
    }
    if (auto it = sized->glyphs.find(code); it != sized->glyphs.end()) {
        return &it->second;
    }
    AtlasState& state = AtlasInstance();
    GlyphInfo glyph;
    // A glyph the font cannot draw stays empty: no advance, nothing drawn.
    if (sized->font->Draw(code, state.drawn) && !AddDrawn(state, state.drawn, glyph)) {
        // A full atlas starts over: every text asks for its glyphs again next frame.
        if (!state.warnedFull) {
            state.warnedFull = true;
            Log::Warning("Text: the glyph atlas is full; it is emptied and filled again");
        }
        // This also empties the glyph table of the font in use, but the font entry itself
        // survives, so the drawn bitmap can be added again.
        ClearAtlas(state);
        glyph = GlyphInfo{};
        if (!AddDrawn(state, state.drawn, glyph)) {
            // A glyph too large even for an empty atlas is cached as empty; otherwise each request
            // for it would wipe the atlas again.
            glyph = GlyphInfo{};
        }
    }
    // The pointer survives later insertions, but not the next emptying of the atlas or forgetting
    // of the fonts.
    return &sized->glyphs.emplace(code, glyph).first->second;
}

float FontAtlas::Kerning(bool bold, int size, char32_t left, char32_t right)
{
    SizedFont* sized = Open(bold, size);
    return sized != nullptr ? sized->font->Kerning(left, right) : 0.0f;
}

const UiTexture& FontAtlas::Texture()
{
    return AtlasInstance().texture;
}

void FontAtlas::SetSearchPaths(std::vector<std::string> directories)
{
    AtlasState& state = AtlasInstance();
    Forget(state);
    state.searchPaths = std::move(directories);
}

void FontAtlas::SetRasteriser(std::unique_ptr<GlyphRasteriser> rasteriser)
{
    AtlasState& state = AtlasInstance();
    // Destroys the fonts while the rasteriser that opened them still exists; the assignment below
    // may destroy it.
    Forget(state);
    state.rasteriser = std::move(rasteriser);
    state.rasteriserChosen = true;
    if (!state.texture.Pixels.empty()) {
        ClearAtlas(state);
    }
}

void FontAtlas::SetDefaultRasteriser(RasteriserFactory factory)
{
    // Takes effect only at a lookup where no rasteriser has been chosen yet; after that, Reset is
    // needed first.
    DefaultRasteriser() = factory;
}

void FontAtlas::Reset()
{
    AtlasState& state = AtlasInstance();
    Forget(state);
    state.rasteriser.reset();
    state.rasteriserChosen = false;
    state.searchPaths = DefaultSearchPaths();
    state.warnedFull = false;
    state.texture.Pixels.clear();
    state.texture.Width = state.texture.Height = 0;
    // The version keeps counting instead of returning to 0, so a holder of an older number can
    // still tell that the texture changed.
    state.texture.Version = ++state.version;
    state.shelfX = state.shelfY = state.shelfHeight = 0;
}

} // namespace eng
