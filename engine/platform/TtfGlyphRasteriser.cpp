// Glyphs drawn with SDL_ttf, the rasteriser every program linking the engine lays text out with.

#include "engine/ui/FontAtlas.h"
#include "engine/ui/GlyphRasteriser.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace eng {
namespace {

class TtfFont final : public RasterFont {
public:
    explicit TtfFont(TTF_Font* font) : _font(font) {}
    ~TtfFont() override { TTF_CloseFont(_font); }
    TtfFont(const TtfFont&) = delete;
    TtfFont& operator=(const TtfFont&) = delete;

    FontMetrics Metrics() const override
    {
        return {static_cast<float>(TTF_FontAscent(_font)), static_cast<float>(-TTF_FontDescent(_font)),
                static_cast<float>(TTF_FontLineSkip(_font))};
    }

    // The rendered surface has the baseline at the font's ascent and starts at the pen, or left of
    // it for glyphs that reach back.
    bool Draw(char32_t code, GlyphBitmap& out) override
    {
        int minX = 0;
        int maxX = 0;
        int minY = 0;
        int maxY = 0;
        int advance = 0;
        if (TTF_GlyphMetrics32(_font, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY, &advance) != 0) {
            return false;
        }
        out.Advance = static_cast<float>(advance);
        out.Width = out.Height = 0;
        out.Coverage.clear();
        out.Origin = Vec2(static_cast<float>(std::min(0, minX)), static_cast<float>(TTF_FontAscent(_font)));
        if (maxX <= minX || maxY <= minY) {
            return true; // a blank: advance only
        }
        SDL_Surface* rendered =
            TTF_RenderGlyph32_Blended(_font, static_cast<Uint32>(code), SDL_Color{255, 255, 255, 255});
        if (rendered == nullptr) {
            return true;
        }
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (surface == nullptr) {
            return true;
        }
        SDL_LockSurface(surface);
        out.Width = surface->w;
        out.Height = surface->h;
        out.Coverage.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        const auto* pixels = static_cast<const std::uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            const std::uint8_t* row = pixels + static_cast<std::ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < surface->w; ++x) {
                out.Coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w) + x] = row[x * 4 + 3];
            }
        }
        SDL_UnlockSurface(surface);
        SDL_FreeSurface(surface);
        return true;
    }

    float Kerning(char32_t left, char32_t right) override
    {
        return static_cast<float>(
            TTF_GetFontKerningSizeGlyphs32(_font, static_cast<Uint32>(left), static_cast<Uint32>(right)));
    }

private:
    TTF_Font* _font;
};

class TtfRasteriser final : public GlyphRasteriser {
public:
    TtfRasteriser() = default;
    // The atlas closes its fonts before it lets the rasteriser go.
    ~TtfRasteriser() override
    {
        if (_started) {
            TTF_Quit();
        }
    }
    TtfRasteriser(const TtfRasteriser&) = delete;
    TtfRasteriser& operator=(const TtfRasteriser&) = delete;

    bool Start(std::string& error) override
    {
        if (_started) {
            return true;
        }
        if (TTF_Init() != 0) {
            error = TTF_GetError();
            return false;
        }
        _started = true;
        return true;
    }

    std::unique_ptr<RasterFont> Open(const std::string& path, int pixelSize, std::string& error) override
    {
        TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
        if (font == nullptr) {
            error = TTF_GetError();
            return nullptr;
        }
        return std::make_unique<TtfFont>(font);
    }

private:
    bool _started = false;
};

// Set while the program starts, as component types register themselves: every program that links
// the engine has it without asking.
const bool TtfRasteriserIsDefault = [] {
    FontAtlas::SetDefaultRasteriser(
        []() -> std::unique_ptr<GlyphRasteriser> { return std::make_unique<TtfRasteriser>(); });
    return true;
}();

} // namespace
} // namespace eng
