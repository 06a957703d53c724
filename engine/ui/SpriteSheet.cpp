#include "engine/ui/SpriteSheet.h"

#include "engine/ui/SpriteShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace eng {
namespace {

constexpr int Cell = SpriteSheet::CellSize;
constexpr int Gutter = SpriteSheet::Gutter;
/// Distance between the cells' corners: each cell is ringed by its gutter.
constexpr int Pitch = Cell + 2 * Gutter;
constexpr int Columns = 8;

// Shapes are signed distance functions in pixels around the cell's centre (y up); negative inside.
// Coverage is taken from the distance at the pixel's centre, which gives a one-pixel soft edge.
using Shape = SpriteShape;
// Brightness inside the shape (1: white), for the few shapes with drawn detail.
using Shade = std::function<float(Vec2)>;

std::vector<Vec2> StarPoints()
{
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float angle = glm::radians(90.0f + 36.0f * static_cast<float>(i));
        const float radius = i % 2 == 0 ? 60.0f : 25.0f;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

std::vector<Vec2> ArrowPoints()
{
    return {{-52, 12}, {4, 12}, {4, 42}, {56, 0}, {4, -42}, {4, -12}, {-52, -12}};
}

float Gear(Vec2 p)
{
    const float angle = std::atan2(p.y, p.x);
    // Eight teeth with straight-ish flanks: a clamped cosine gives flat tops and valleys.
    const float tooth = std::clamp(std::cos(8.0f * angle) * 2.5f, -1.0f, 1.0f);
    const float outer = glm::length(p) - (50.0f + 9.0f * tooth);
    const float hole = 17.0f - glm::length(p);
    return std::max(outer * 0.8f, hole);
}

float Lock(Vec2 p)
{
    const float body = shapes::Box(p - Vec2(0.0f, -18.0f), Vec2(46.0f, 36.0f), 8.0f);
    const Vec2 s = p - Vec2(0.0f, 16.0f);
    float shackle = 0.0f;
    if (s.y >= 0.0f) {
        shackle = std::abs(glm::length(s) - 28.0f) - 8.0f;
    } else {
        // The legs run down into the body and stop there.
        shackle = std::max(std::abs(std::abs(s.x) - 28.0f) - 8.0f, -s.y - 20.0f);
    }
    const float keyhole = 8.0f - glm::length(p - Vec2(0.0f, -14.0f));
    return std::max(std::min(body, shackle), keyhole);
}

struct SpriteDef {
    std::string name;
    Shape shape;
    Shade shade;
    /// Rows of the cell the sprite covers, from the top (the half circle uses the upper half).
    int rows = Cell;
    Vec4 border{0.0f};
};

Vec2 Rotated(Vec2 p, int quarterTurns)
{
    for (int i = 0; i < quarterTurns; ++i) {
        p = Vec2(p.y, -p.x);
    }
    return p;
}

std::vector<SpriteDef> Definitions()
{
    const std::vector<Vec2> star = StarPoints();
    const std::vector<Vec2> arrow = ArrowPoints();
    const std::vector<Vec2> play = {{-36, 48}, {50, 0}, {-36, -48}};
    std::vector<SpriteDef> defs;
    defs.push_back({"White", [](Vec2) { return -Cell; }, nullptr});
    defs.push_back(
        {"RoundedRect", [](Vec2 p) { return shapes::Box(p, Vec2(62.0f), 26.0f); }, nullptr, Cell, Vec4(32.0f)});
    defs.push_back({"Circle", [](Vec2 p) { return glm::length(p) - 60.0f; }, nullptr});
    defs.push_back({"Ring", [](Vec2 p) { return std::abs(glm::length(p) - 50.0f) - 10.0f; }, nullptr});
    defs.push_back({"Star", [star](Vec2 p) { return shapes::Polygon(p, star); }, nullptr});
    defs.push_back({"Coin", [](Vec2 p) { return glm::length(p) - 60.0f; },
                    [](Vec2 p) {
                        const float rim = std::abs(glm::length(p) - 47.0f) - 3.0f;
                        return rim < 0.0f ? 0.72f : 1.0f;
                    }});
    defs.push_back({"Gear", Gear, nullptr});
    defs.push_back({"Lock", Lock, nullptr});
    // The half circle's flat edge is the bottom row of its sprite; its centre sits on that edge.
    defs.push_back(
        {"HalfCircle", [](Vec2 p) { return std::max(glm::length(p + Vec2(0.0f, 0.0f)) - 60.0f, -p.y); }, nullptr, 64});
    const char* arrows[] = {"ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp"};
    for (int turn = 0; turn < 4; ++turn) {
        defs.push_back({arrows[turn],
                        [arrow, turn](Vec2 p) { return shapes::Polygon(Rotated(p, (4 - turn) % 4), arrow); }, nullptr});
    }
    defs.push_back({"Check",
                    [](Vec2 p) {
                        return std::min(shapes::Segment(p, Vec2(-44, 2), Vec2(-14, -30), 11.0f),
                                        shapes::Segment(p, Vec2(-14, -30), Vec2(46, 34), 11.0f));
                    },
                    nullptr});
    defs.push_back({"Cross",
                    [](Vec2 p) {
                        return std::min(shapes::Segment(p, Vec2(-40, -40), Vec2(40, 40), 11.0f),
                                        shapes::Segment(p, Vec2(-40, 40), Vec2(40, -40), 11.0f));
                    },
                    nullptr});
    defs.push_back({"Play", [play](Vec2 p) { return shapes::Polygon(p, play); }, nullptr});
    return defs;
}

struct Sheet {
    UiTexture texture;
    std::vector<UiSprite> sprites;
    /// Shapes the program added, after the built-in ones.
    std::vector<SpriteDef> added;
    bool drawn = false;
    std::uint32_t version = 0;
};

Sheet& SheetInstance()
{
    static Sheet sheet;
    return sheet;
}

void Draw(Sheet& sheet)
{
    std::vector<SpriteDef> defs = Definitions();
    defs.insert(defs.end(), sheet.added.begin(), sheet.added.end());
    const int width = Pitch * Columns;
    const int height = Pitch * static_cast<int>((defs.size() + Columns - 1) / Columns);
    sheet.texture.Width = width;
    sheet.texture.Height = height;
    sheet.texture.Pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
    sheet.sprites.clear();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        const SpriteDef& def = defs[i];
        const int cellX = static_cast<int>(i % Columns) * Pitch + Gutter;
        const int cellY = static_cast<int>(i / Columns) * Pitch + Gutter;
        // The shape's origin: the cell's centre, or the bottom edge of a half-height sprite.
        const float centreY = def.rows == Cell ? Cell * 0.5f : static_cast<float>(def.rows);
        // The gutter repeats the sprite's edge pixels, so a sample that reaches past the edge (a
        // magnified sprite, or a multisampled pixel whose centre lies outside a partly covered
        // quad) reads the sprite's own edge rather than the neighbouring sprite.
        for (int y = -Gutter; y < def.rows + Gutter; ++y) {
            for (int x = -Gutter; x < Cell + Gutter; ++x) {
                const int sx = std::clamp(x, 0, Cell - 1);
                const int sy = std::clamp(y, 0, def.rows - 1);
                const Vec2 p(static_cast<float>(sx) + 0.5f - Cell * 0.5f, centreY - (static_cast<float>(sy) + 0.5f));
                const float coverage = std::clamp(0.5f - def.shape(p), 0.0f, 1.0f);
                const float shade = def.shade ? def.shade(p) : 1.0f;
                const std::size_t at = (static_cast<std::size_t>(cellY + y) * width + cellX + x) * 4;
                const auto value = static_cast<std::uint8_t>(std::lround(255.0f * shade));
                sheet.texture.Pixels[at + 0] = value;
                sheet.texture.Pixels[at + 1] = value;
                sheet.texture.Pixels[at + 2] = value;
                sheet.texture.Pixels[at + 3] = static_cast<std::uint8_t>(std::lround(255.0f * coverage));
            }
        }
        UiSprite sprite;
        sprite.Name = def.name;
        sprite.PixelSize = Vec2(Cell, static_cast<float>(def.rows));
        sprite.Border = def.border;
        const Vec2 inv(1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
        sprite.UvMin = Vec2(static_cast<float>(cellX), static_cast<float>(cellY)) * inv;
        sprite.UvMax = Vec2(static_cast<float>(cellX + Cell), static_cast<float>(cellY + def.rows)) * inv;
        if (sprite.Name == "White") {
            // Sample well inside the patch so filtering never reaches a neighbour.
            sprite.UvMin += Cell * 0.25f * inv;
            sprite.UvMax -= Cell * 0.25f * inv;
        }
        sheet.sprites.push_back(std::move(sprite));
    }
    sheet.texture.Version = ++sheet.version;
    sheet.drawn = true;
}

Sheet& Drawn()
{
    Sheet& sheet = SheetInstance();
    if (!sheet.drawn) {
        Draw(sheet);
    }
    return sheet;
}

} // namespace

const UiTexture& SpriteSheet::Texture()
{
    return Drawn().texture;
}

const UiSprite* SpriteSheet::Find(std::string_view name)
{
    for (const UiSprite& sprite : Drawn().sprites) {
        if (sprite.Name == name) {
            return &sprite;
        }
    }
    return nullptr;
}

const UiSprite& SpriteSheet::White()
{
    return Drawn().sprites.front();
}

void SpriteSheet::Add(std::string name, SpriteShape shape)
{
    Sheet& sheet = SheetInstance();
    std::erase_if(sheet.added, [&](const SpriteDef& def) { return def.name == name; });
    sheet.added.push_back({std::move(name), std::move(shape), nullptr});
    sheet.drawn = false; // drawn again, with the new shape, on next use
}

void SpriteSheet::Reset()
{
    Sheet& sheet = SheetInstance();
    sheet.drawn = false;
    sheet.sprites.clear();
    sheet.texture.Pixels.clear();
    sheet.texture.Width = sheet.texture.Height = 0;
    sheet.texture.Version = ++sheet.version;
}

} // namespace eng
