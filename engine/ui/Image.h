#pragma once
// A picture from the sprite sheet (or a plain rectangle), tinted by its colour, optionally drawn
// sliced (corners kept, middle stretched) or filled by a fraction: horizontally from one side, or
// radially around its centre like a clock hand sweeping from the fill origin.

#include "engine/data/TypeRegistry.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

struct UiSprite;

enum class ImageType { Simple, Sliced };
enum class FillMethod { None, Horizontal, Radial360 };

class Image : public Graphic {
public:
    /// The sprite's name in the sheet; empty (or unknown, logged once per name) draws a plain rectangle.
    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }

    ImageType GetImageType() const { return _type; }
    void SetImageType(ImageType type) { _type = type; }

    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    /// 0 to 1; values outside are clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    /// Horizontal: 0 from the left, 1 from the right. Radial360: where the sweep starts, 0 bottom,
    /// 1 right, 2 top, 3 left.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    /// Radial360: sweep clockwise (as seen on screen) when true.
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    void Draw(const UiRect& rect, Vec2 unitScale, float alpha, UiMeshBuilder& out) const override;

    static const AutoRegister Registration;

private:
    const UiSprite& ResolveSprite() const;
    void DrawSliced(const UiRect& rect, Vec2 unitScale, const UiSprite& sprite, const Color& color,
                    UiMeshBuilder& out) const;
    void DrawRadial(const UiRect& rect, const UiSprite& sprite, const Color& color, UiMeshBuilder& out) const;

    std::string _sprite;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::None;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
    mutable std::string _warnedSprite;
};

} // namespace eng
