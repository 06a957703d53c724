/*
 * Implements independent helpers for logging, state checks, layers, colours, rotation and
 * identifiers. The log prefixes build on one another: ClassName makes a type readable, TypeLogName
 * trims and punctuates the result, and the component and asset variants append an object or file
 * name. The random generator behind GenerateUniqueId is kept between calls, while
 * GenerateUniqueIdByName draws from the engine's own.
 */
#include "utility/SceneExt.h"

#include "engine/core/Log.h"
#include "engine/data/Asset.h"

#include <cxxabi.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <random>

namespace sightrun {
namespace {

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

std::mt19937_64& GuidGenerator()
{
    // Identifiers must differ between runs, whatever seed the game's own generator was given.
    thread_local std::mt19937_64 generator{std::random_device{}()};
    return generator;
}

} // namespace

std::string SceneExt::ClassName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter; if it fails, the raw
    // type name is used instead.
    const std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                           std::free);
    const std::string_view full = status == 0 && demangled ? std::string_view(demangled.get()) : type.name();
    // Cut at the last "::" outside template arguments.
    std::size_t start = 0;
    int depth = 0;
    // For "sightrun::Box<eng::Item>" start becomes 10, the inner "::" is passed over at depth 1,
    // and "Box<eng::Item>" remains.
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') {
            ++depth;
        } else if (full[i] == '>') {
            --depth;
        } else if (depth == 0 && full[i] == ':' && full[i + 1] == ':') {
            start = i + 2;
        }
    }
    return std::string(full.substr(start));
}

std::string SceneExt::TypeLogName(const std::type_info& type)
{
    std::string name = ClassName(type);
    // Without a '<' find returns npos, and erase throws for a position past the end; min turns
    // that into erasing nothing.
    name.erase(std::min(name.find('<'), name.size()));
    return name + ":: ";
}

std::string SceneExt::ComponentName(const eng::Component& component)
{
    return fmt::format("{}({}) ", TypeLogName(typeid(component)), component.Owner().Name());
}

std::string SceneExt::AssetLogName(const eng::Asset& asset)
{
    const std::string name = std::filesystem::path(asset.Path()).stem().string();
    return fmt::format("{}({}) ", TypeLogName(typeid(asset)), name);
}

void SceneExt::ComponentNotAssigned(const eng::Component& component)
{
    eng::Log::Error("{}Component not assigned in the inspector", ComponentName(component));
}

bool SceneExt::IsActive(const eng::Component* component)
{
    return component != nullptr && !component->IsDestroying() && component->IsActiveAndEnabled();
}

bool SceneExt::IsActive(const eng::SceneObject* object)
{
    return object != nullptr && object->ActiveInHierarchy();
}

eng::Quat SceneExt::ClampXAxis(eng::Quat rotation, float minX, float maxX)
{
    // Dividing by w makes x the tangent of half the X angle, so the angle can be read, clamped and
    // written back alone. With maxX 60, a pure 90 degree turn gives x = 1, is clamped to 60 and
    // ends with x = tan(30°), about 0.577.
    rotation.x /= rotation.w;
    rotation.y /= rotation.w;
    rotation.z /= rotation.w;
    rotation.w = 1.0f;
    float angleX = 2.0f * glm::degrees(std::atan(rotation.x));
    angleX = std::clamp(angleX, minX, maxX);
    rotation.x = std::tan(glm::radians(0.5f * angleX));
    return rotation;
}

bool SceneExt::Contains(std::uint32_t mask, int layer)
{
    // The range test must come before the shift, which is undefined for a negative count or one of
    // 32 and more.
    return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

std::optional<eng::Color> SceneExt::HexToColor(std::string_view hex)
{
    if (!hex.empty() && hex.front() == '#') {
        hex.remove_prefix(1);
    }
    if (hex.size() < 6) {
        return std::nullopt;
    }
    std::array<float, 3> channels{};
    for (std::size_t i = 0; i < channels.size(); ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // Two digits form one byte: "80" gives 8 * 16 + 0 = 128, stored as about 0.502.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return eng::Color(channels[0], channels[1], channels[2], 1.0f);
}

int SceneExt::MaskToLayer(std::uint32_t mask)
{
    // The mask 8 has bit width 4 and gives layer 3.
    return mask == 0 ? -1 : std::bit_width(mask) - 1;
}

void SceneExt::Stop(eng::RoutineHandle& routine)
{
    routine.Stop();
    routine = eng::RoutineHandle{};
}

eng::Color SceneExt::MoveTowards(const eng::Color& from, const eng::Color& to, float speed)
{
    eng::Color result;
    for (int i = 0; i < 4; ++i) {
        const float gap = to[i] - from[i];
        // Taking the target once the gap is within one step prevents overshoot: from 0.2 to 0.9 at
        // speed 0.5, the first call gives 0.7 and the next exactly 0.9.
        result[i] = std::abs(gap) <= speed ? to[i] : from[i] + std::copysign(speed, gap);
    }
    return result;
}

std::string SceneExt::GenerateUniqueId(const eng::SceneObject& object)
{
    // The standard does not allow 8-bit result types for this distribution, so bytes are drawn as
    // 32-bit values and narrowed.
    std::uniform_int_distribution<std::uint32_t> byte(0, 255);
    std::array<std::uint8_t, 16> bits{};
    for (std::uint8_t& b : bits) {
        b = static_cast<std::uint8_t>(byte(GuidGenerator()));
    }
    // These two masks replace just the marker bits and keep the rest random: 0xAB becomes 0x4B
    // here, and 0xFF becomes 0xBF below.
    bits[6] = static_cast<std::uint8_t>((bits[6] & 0x0F) | 0x40); // version 4: random
    bits[8] = static_cast<std::uint8_t>((bits[8] & 0x3F) | 0x80); // RFC 4122 variant
    std::string text = object.Name();
    text += '_';
    for (std::size_t i = 0; i < bits.size(); ++i) {
        // Dashes before these bytes give the usual groups of 8, 4, 4, 4 and 12 digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            text += '-';
        }
        text += fmt::format("{:02x}", bits[i]);
    }
    return text;
}

std::string SceneExt::GenerateUniqueIdByName(const eng::SceneObject& object)
{
    // Objects carry no instance number; the address stands for the object's identity while it
    // lives. The sum is taken in 64 bits so it cannot wrap.
    const auto identity = static_cast<std::uint64_t>(std::hash<const void*>{}(&object) & 0x7FFFFFFFu);
    const auto draw = static_cast<std::uint64_t>(eng::Random::Range(0, 2147483647));
    return fmt::format("{}_{}", object.Name(), identity + draw);
}

} // namespace sightrun
