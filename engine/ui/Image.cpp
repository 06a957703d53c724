/*
 * Turns a sprite name, a fill setting and a rectangle into textured triangles. `Draw` drops what
 * would be invisible, resolves the sprite, selects the sheet's texture and then emits a single
 * quad, up to nine sliced quads or a radial fan. Slicing applies only without a fill method.
 * Positions run bottom-up while texture coordinates run top-down, so each path pairs low y with
 * high v.
 */
#include "engine/ui/Image.h"

#include "engine/core/Log.h"
#include "engine/ui/SpriteSheet.h"
#include "engine/ui/UiMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

const AutoRegister Image::Registration([] {
    RegisterEnum<ImageType>("ImageType", {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}});
    RegisterEnum<FillMethod>(
        "FillMethod",
        {{"None", FillMethod::None}, {"Horizontal", FillMethod::Horizontal}, {"Radial360", FillMethod::Radial360}});
    Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::_sprite)
        .Field("type", &Image::_type)
        .Field("fillMethod", &Image::_fillMethod)
        .Field("fillAmount", &Image::_fillAmount)
        .Field("fillOrigin", &Image::_fillOrigin)
        .Field("fillClockwise", &Image::_fillClockwise);
});

void Image::SetFillAmount(float amount)
{
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

const UiSprite& Image::ResolveSprite() const
{
    if (_sprite.empty()) {
        return SpriteSheet::White();
    }
    if (const UiSprite* sprite = SpriteSheet::Find(_sprite)) {
        return *sprite;
    }
    // Drawing repeats, so the last reported name is kept to log a missing sprite once rather than
    // at each draw; changing to a different missing name logs again. The member is mutable because
    // drawing is const.
    if (_warnedSprite != _sprite) {
        _warnedSprite = _sprite;
        Log::Warning("Image '{}': no sprite named '{}' in the sprite sheet", Owner().Name(), _sprite);
    }
    return SpriteSheet::White();
}

void Image::Draw(const UiRect& rect, Vec2 unitScale, float alpha, UiMeshBuilder& out) const
{
    const Color color = FinalColor(alpha);
    // Clamped here as well because the registered field points at the member itself and so
    // bypasses the clamp in `SetFillAmount`.
    const float fill = std::clamp(_fillAmount, 0.0f, 1.0f);
    // Sizes of zero or less stop here, which the radial path relies on when it divides by the
    // rectangle's size. The fill amount counts only when a fill method is set.
    if (color.a <= 0.0f || rect.Size.x <= 0.0f || rect.Size.y <= 0.0f ||
        (_fillMethod != FillMethod::None && fill <= 0.0f)) {
        return;
    }
    const UiSprite& sprite = ResolveSprite();
    out.UseTexture(&SpriteSheet::Texture());
    switch (_fillMethod) {
    case FillMethod::None:
        if (_type == ImageType::Sliced && sprite.Border != Vec4(0.0f)) {
            DrawSliced(rect, unitScale, sprite, color, out);
        } else {
            out.Quad(rect.Min, rect.Max(), sprite.UvMin, sprite.UvMax, color);
        }
        return;
    case FillMethod::Horizontal: {
        // Rectangle and texture range are cut by the same fraction, so the picture is uncovered
        // rather than squeezed: a 200 pixel wide image at 0.25 draws 50 pixels showing a quarter
        // of the sprite.
        const float width = rect.Size.x * fill;
        const float uvWidth = (sprite.UvMax.x - sprite.UvMin.x) * fill;
        if (_fillOrigin == 1) {
            out.Quad(Vec2(rect.Max().x - width, rect.Min.y), rect.Max(), Vec2(sprite.UvMax.x - uvWidth, sprite.UvMin.y),
                     sprite.UvMax, color);
        } else {
            out.Quad(rect.Min, Vec2(rect.Min.x + width, rect.Max().y), sprite.UvMin,
                     Vec2(sprite.UvMin.x + uvWidth, sprite.UvMax.y), color);
        }
        return;
    }
    case FillMethod::Radial360: DrawRadial(rect, sprite, color, out); return;
    }
}

void Image::DrawSliced(const UiRect& rect, Vec2 unitScale, const UiSprite& sprite, const Color& color,
                       UiMeshBuilder& out) const
{
    // Borders are sheet pixels taken as reference pixels, then scaled like the rest of the canvas;
    // they shrink together when the rectangle is smaller than both borders.
    const Vec2 uvPerPixel = (sprite.UvMax - sprite.UvMin) / sprite.PixelSize;
    // `Border` holds left, bottom, right, top: x and y belong to the low edges, z and w to the
    // high ones.
    Vec2 lowBorder = Vec2(sprite.Border.x, sprite.Border.y) * unitScale;
    Vec2 highBorder = Vec2(sprite.Border.z, sprite.Border.w) * unitScale;
    for (int axis = 0; axis < 2; ++axis) {
        const float total = lowBorder[axis] + highBorder[axis];
        // Borders of 20 and 40 in a width of 30 are halved to 10 and 20, so they meet without
        // crossing. Only positions shrink; the texture cuts below keep the full borders, so the
        // corners are scaled down, not cropped.
        if (total > rect.Size[axis] && total > 0.0f) {
            const float shrink = rect.Size[axis] / total;
            lowBorder[axis] *= shrink;
            highBorder[axis] *= shrink;
        }
    }
    const std::array<float, 4> xs = {rect.Min.x, rect.Min.x + lowBorder.x, rect.Max().x - highBorder.x, rect.Max().x};
    const std::array<float, 4> ys = {rect.Min.y, rect.Min.y + lowBorder.y, rect.Max().y - highBorder.y, rect.Max().y};
    // Uvs run top-down while y runs bottom-up.
    const std::array<float, 4> us = {sprite.UvMin.x, sprite.UvMin.x + sprite.Border.x * uvPerPixel.x,
                                     sprite.UvMax.x - sprite.Border.z * uvPerPixel.x, sprite.UvMax.x};
    const std::array<float, 4> vs = {sprite.UvMax.y, sprite.UvMax.y - sprite.Border.y * uvPerPixel.y,
                                     sprite.UvMin.y + sprite.Border.w * uvPerPixel.y, sprite.UvMin.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            // A border of zero, or a middle squeezed out by the borders, leaves a cell without
            // area, which needs no quad.
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) {
                continue;
            }
            out.Quad(Vec2(xs[column], ys[row]), Vec2(xs[column + 1], ys[row + 1]), Vec2(us[column], vs[row + 1]),
                     Vec2(us[column + 1], vs[row]), color);
        }
    }
}

namespace {

// Where a ray from the centre of a rectangle with half extents `half` at `angle` (radians,
// counter-clockwise from +x) leaves it, relative to the centre.
Vec2 EdgePoint(Vec2 half, float angle)
{
    const Vec2 direction(std::cos(angle), std::sin(angle));
    // The nearer of the vertical and horizontal edges ends the ray. A direction almost parallel to
    // an edge gets a huge distance instead of a division by nearly zero, so the other edge
    // decides. With half extents 100 and 50, angle 0 gives (100, 0) and 45 degrees gives (50, 50).
    const float tx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : 1e30f;
    const float ty = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : 1e30f;
    return direction * std::min(tx, ty);
}

} // namespace

void Image::DrawRadial(const UiRect& rect, const UiSprite& sprite, const Color& color, UiMeshBuilder& out) const
{
    constexpr float Pi = 3.14159265358979f;
    const Vec2 centre = rect.Center();
    const Vec2 half = rect.Size * 0.5f;
    // Maps a position in the rectangle to its place in the sprite, swapping the v ends because y
    // points up. The fan thus shows the same picture as the plain quad, only partly covered.
    const auto uvAt = [&](Vec2 position) {
        const Vec2 t = (position - rect.Min) / rect.Size;
        return Vec2(glm::mix(sprite.UvMin.x, sprite.UvMax.x, t.x), glm::mix(sprite.UvMax.y, sprite.UvMin.y, t.y));
    };
    // Origins 0..3 are bottom, right, top, left; on screen clockwise means decreasing angle.
    const float start = -Pi * 0.5f + static_cast<float>(std::clamp(_fillOrigin, 0, 3)) * Pi * 0.5f;
    const float direction = _fillClockwise ? -1.0f : 1.0f;
    const float sweep = 2.0f * Pi * std::clamp(_fillAmount, 0.0f, 1.0f);

    // The fan's rim follows the rectangle's edge, so it needs a point at every corner the sweep
    // passes as well as at both ends of the sweep.
    const float cornerAngle = std::atan2(half.y, half.x);
    // Upper right, upper left, lower left and lower right, as angles counter-clockwise from +x; a
    // square has them at 45, 135, 225 and 315 degrees.
    std::array<float, 4> corners = {cornerAngle, Pi - cornerAngle, Pi + cornerAngle, 2.0f * Pi - cornerAngle};
    // Room for the two ends of the sweep and the four corners.
    std::array<float, 6> steps{};
    std::size_t count = 0;
    steps[count++] = 0.0f;
    std::array<float, 4> offsets{};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // How far the sweep turns before it meets this corner, brought into 0 to a full turn;
        // `fmod` keeps the sign, hence the correction after it. Clockwise from the top (90
        // degrees) of a square, the corner at 45 lies 45 degrees along and the one at 135 lies 315
        // along.
        float offset = direction * (corners[i] - start);
        offset = std::fmod(offset, 2.0f * Pi);
        if (offset < 0.0f) {
            offset += 2.0f * Pi;
        }
        offsets[i] = offset;
    }
    // The corners are listed from +x, not from the start of the sweep, so they are sorted into the
    // order the fan meets them; otherwise its triangles would overlap.
    std::sort(offsets.begin(), offsets.end());
    for (float offset : offsets) {
        // Corners beyond the sweep are dropped, and those at either end would only add slivers. A
        // quarter sweep from the top of a square keeps just the corner at 45, giving steps 0, 45
        // and 90 degrees and two triangles.
        if (offset > 1e-5f && offset < sweep - 1e-5f) {
            steps[count++] = offset;
        }
    }
    steps[count++] = sweep;

    const std::uint32_t hub = out.Vertex(centre, uvAt(centre), color);
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vec2 position = centre + EdgePoint(half, start + direction * steps[i]);
        const std::uint32_t current = out.Vertex(position, uvAt(position), color);
        // The first rim point has no predecessor, so it only starts the fan; each later one closes
        // a triangle with the hub and the point before it.
        if (i > 0) {
            out.Triangle(hub, previous, current);
        }
        previous = current;
    }
}

} // namespace eng
