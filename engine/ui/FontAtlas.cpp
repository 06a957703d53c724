#include "engine/ui/FontAtlas.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <unordered_map>

namespace eng {
namespace {

constexpr int AtlasWidth = 1024;
constexpr int AtlasHeight = 2048;
constexpr int Padding = 1;
constexpr std::array<int, 8> RasterSizes = {12, 16, 24, 32, 48, 64, 96, 128};

std::vector<std::string> DefaultSearchPaths()
{
    return {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/local/share/fonts/truetype/dejavu",
            "/usr/local/share/fonts"};
}

struct SizedFont {
    TTF_Font* font = nullptr;
    FontMetrics metrics;
    std::unordered_map<char32_t, GlyphInfo> glyphs;
};

struct State;
void CloseFonts(State& state);

struct State {
    std::vector<std::string> searchPaths = DefaultSearchPaths();
    bool looked = false;
    std::array<std::string, 2> files; // regular, bold (bold falls back to regular)
    std::map<std::pair<bool, int>, SizedFont> fonts;
    UiTexture texture;
    std::uint32_t version = 0;
    int shelfX = 0;
    int shelfY = 0;
    int shelfHeight = 0;
    bool warnedFull = false;
    bool startedLibrary = false;

    // Fonts still open when the program ends are closed, so leak checkers see a clean exit.
    ~State();
};

State::~State()
{
    CloseFonts(*this);
    if (startedLibrary) {
        TTF_Quit();
    }
}

State& Instance()
{
    static State state;
    return state;
}

void CloseFonts(State& state)
{
    for (auto& [key, sized] : state.fonts) {
        if (sized.font != nullptr) {
            TTF_CloseFont(sized.font);
        }
    }
    state.fonts.clear();
}

void ClearAtlas(State& state)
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

std::string FindFile(const State& state, const char* name)
{
    for (const std::string& directory : state.searchPaths) {
        const std::filesystem::path path = std::filesystem::path(directory) / name;
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) {
            return path.string();
        }
    }
    return {};
}

bool Look(State& state)
{
    if (state.looked) {
        return !state.files[0].empty();
    }
    state.looked = true;
    state.files[0] = FindFile(state, "DejaVuSans.ttf");
    state.files[1] = FindFile(state, "DejaVuSans-Bold.ttf");
    if (state.files[0].empty()) {
        Log::Warning("Text: no DejaVuSans.ttf in the font directories (install fonts-dejavu-core); texts draw nothing");
        return false;
    }
    if (state.files[1].empty()) {
        state.files[1] = state.files[0];
    }
    if (TTF_WasInit() == 0) {
        if (TTF_Init() != 0) {
            Log::Warning("Text: the font library did not start ({}); texts draw nothing", TTF_GetError());
            state.files[0].clear();
            return false;
        }
        state.startedLibrary = true;
    }
    if (state.texture.Pixels.empty()) {
        ClearAtlas(state);
    }
    return true;
}

SizedFont* Open(bool bold, int size)
{
    State& state = Instance();
    if (!Look(state)) {
        return nullptr;
    }
    auto [it, inserted] = state.fonts.try_emplace({bold, size});
    SizedFont& sized = it->second;
    if (inserted) {
        sized.font = TTF_OpenFont(state.files[bold ? 1 : 0].c_str(), size);
        if (sized.font == nullptr) {
            Log::Warning("Text: cannot open {} ({})", state.files[bold ? 1 : 0], TTF_GetError());
        } else {
            sized.metrics.Ascent = static_cast<float>(TTF_FontAscent(sized.font));
            sized.metrics.Descent = static_cast<float>(-TTF_FontDescent(sized.font));
            sized.metrics.LineSkip = static_cast<float>(TTF_FontLineSkip(sized.font));
        }
    }
    return sized.font != nullptr ? &sized : nullptr;
}

// Copies the glyph's coverage into the atlas; false when the atlas has no room left.
bool Pack(State& state, const SDL_Surface& surface, SDL_Rect crop, GlyphInfo& glyph)
{
    if (state.shelfX + crop.w + Padding > AtlasWidth) {
        state.shelfY += state.shelfHeight + Padding;
        state.shelfX = 0;
        state.shelfHeight = 0;
    }
    if (state.shelfY + crop.h + Padding > AtlasHeight || crop.w + Padding > AtlasWidth) {
        return false;
    }
    const int x0 = state.shelfX + Padding;
    const int y0 = state.shelfY + Padding;
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    for (int y = 0; y < crop.h; ++y) {
        const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(crop.y + y) * surface.pitch;
        for (int x = 0; x < crop.w; ++x) {
            const std::uint8_t* source = row + (crop.x + x) * 4;
            std::uint8_t* target = &state.texture.Pixels[(static_cast<std::size_t>(y0 + y) * AtlasWidth + x0 + x) * 4];
            target[0] = target[1] = target[2] = 255;
            target[3] = source[3];
        }
    }
    glyph.UvMin = Vec2(static_cast<float>(x0) / AtlasWidth, static_cast<float>(y0) / AtlasHeight);
    glyph.UvMax = Vec2(static_cast<float>(x0 + crop.w) / AtlasWidth, static_cast<float>(y0 + crop.h) / AtlasHeight);
    state.shelfX = x0 + crop.w;
    state.shelfHeight = std::max(state.shelfHeight, crop.h + Padding);
    state.texture.Version = ++state.version;
    return true;
}

// Rasterises `code` and trims it to its covered pixels. The rendered surface has the baseline at
// the font's ascent and starts at the pen, or left of it for glyphs that reach back.
bool Rasterise(State& state, SizedFont& sized, char32_t code, GlyphInfo& glyph)
{
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    if (TTF_GlyphMetrics32(sized.font, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY, &advance) != 0) {
        return false;
    }
    glyph.Advance = static_cast<float>(advance);
    if (maxX <= minX || maxY <= minY) {
        return true; // a blank: advance only
    }
    SDL_Surface* rendered =
        TTF_RenderGlyph32_Blended(sized.font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        return true;
    }
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (surface == nullptr) {
        return true;
    }
    SDL_LockSurface(surface);
    const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
    int left = surface->w;
    int top = surface->h;
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            if (pixels[static_cast<std::ptrdiff_t>(y) * surface->pitch + x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    bool packed = true;
    if (right >= left && bottom >= top) {
        const SDL_Rect crop{left, top, right - left + 1, bottom - top + 1};
        packed = Pack(state, *surface, crop, glyph);
        if (packed) {
            const float originX = static_cast<float>(std::min(0, minX));
            glyph.Offset = Vec2(originX + static_cast<float>(left), sized.metrics.Ascent - static_cast<float>(top));
            glyph.Size = Vec2(static_cast<float>(crop.w), static_cast<float>(crop.h));
        }
    }
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return packed;
}

} // namespace

bool FontAtlas::Available()
{
    return Look(Instance());
}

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
    State& state = Instance();
    GlyphInfo glyph;
    if (!Rasterise(state, *sized, code, glyph)) {
        // A full atlas starts over: every text asks for its glyphs again next frame.
        if (!state.warnedFull) {
            state.warnedFull = true;
            Log::Warning("Text: the glyph atlas is full; it is emptied and filled again");
        }
        ClearAtlas(state);
        if (!Rasterise(state, *sized, code, glyph)) {
            glyph = GlyphInfo{};
        }
    }
    return &sized->glyphs.emplace(code, glyph).first->second;
}

float FontAtlas::Kerning(bool bold, int size, char32_t left, char32_t right)
{
    SizedFont* sized = Open(bold, size);
    if (sized == nullptr) {
        return 0.0f;
    }
    return static_cast<float>(
        TTF_GetFontKerningSizeGlyphs32(sized->font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
}

const UiTexture& FontAtlas::Texture()
{
    return Instance().texture;
}

void FontAtlas::SetSearchPaths(std::vector<std::string> directories)
{
    State& state = Instance();
    CloseFonts(state);
    state.searchPaths = std::move(directories);
    state.looked = false;
    state.files = {};
}

void FontAtlas::Reset()
{
    State& state = Instance();
    CloseFonts(state);
    state.searchPaths = DefaultSearchPaths();
    state.looked = false;
    state.files = {};
    state.warnedFull = false;
    state.texture.Pixels.clear();
    state.texture.Width = state.texture.Height = 0;
    state.texture.Version = ++state.version;
    state.shelfX = state.shelfY = state.shelfHeight = 0;
}

} // namespace eng
