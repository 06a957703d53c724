#pragma once
// Base of everything an interface element draws (images, texts): a colour, a tint set by controls
// (a pressed button), and whether it catches pointer raycasts.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"
#include "engine/ui/UiRect.h"

namespace eng {

class UiMeshBuilder;

class Graphic : public Component {
public:
    /// Whether the event system can hit this element (also when it is fully transparent).
    bool RaycastTarget = true;

    const Color& GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    /// Multiplies into the colour; controls set it for their pressed or disabled look.
    const Color& Tint() const { return _tint; }
    void SetTint(const Color& tint) { _tint = tint; }

    /// Appends this graphic's triangles for its screen rectangle `rect`, where one local unit covers
    /// `unitScale` pixels; `alpha` is the opacity of the enclosing groups.
    virtual void Draw(const UiRect& rect, Vec2 unitScale, float alpha, UiMeshBuilder& out) const = 0;

    static const AutoRegister Registration;

protected:
    /// Colour times tint, with `alpha` multiplied into the alpha channel.
    Color FinalColor(float alpha) const
    {
        Color c = _color * _tint;
        c.a *= alpha;
        return c;
    }

private:
    Color _color{1.0f};
    Color _tint{1.0f};
};

} // namespace eng
