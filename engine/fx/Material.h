#pragma once
// A material asset: a name, named colour and float properties, and the main texture's offset.
// Materials are shared: every renderer naming the same asset path draws with the same instance,
// so painting it changes them all; a renderer that needs its own asks for an instance copy.
//
// Content: {"type": "Material", "fields": {"name": "Ground", "colors": {"_Color": [1, 1, 1]},
// "floats": {"_Glossiness": 0.5}, "mainTextureOffset": [0, 0]}}.

#include "engine/data/Asset.h"
#include "engine/math/Math.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

namespace detail {
void RegisterEngineTypes();
}

class Material : public Asset {
public:
    /// The main colour's property name.
    static constexpr std::string_view ColorProperty = "_Color";

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    /// The colour under `name`, or zero when the material has none.
    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    bool HasColor(std::string_view name) const;
    /// The main colour ("_Color").
    Color GetColor() const { return GetColor(ColorProperty); }
    void SetColor(const Color& value) { SetColor(ColorProperty, value); }

    /// The float under `name`, or zero when the material has none.
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    bool HasFloat(std::string_view name) const;

    const Vec2& MainTextureOffset() const { return _mainTextureOffset; }
    void SetMainTextureOffset(const Vec2& offset) { _mainTextureOffset = offset; }

    /// A new material with the same values, named "<name> (Instance)", belonging to no path.
    std::shared_ptr<Material> Clone() const;

    const std::map<std::string, Color, std::less<>>& Colors() const { return _colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return _floats; }

private:
    friend void detail::RegisterEngineTypes();

    std::string _name;
    std::map<std::string, Color, std::less<>> _colors;
    std::map<std::string, float, std::less<>> _floats;
    Vec2 _mainTextureOffset{0.0f};
};

} // namespace eng
