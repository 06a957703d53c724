#pragma once
// The registry of types that content can create or fill: components, assets and plain records,
// each with its name and its editable fields, declared once next to the type:
//
//     const eng::AutoRegister Runner::Registration([] {
//         eng::Register<Runner>("Runner").Field("speed", &Runner::speed, {1, 1000}).Field("road", &Runner::road);
//     });
//
// A number field may be given the range of values it accepts; content outside it is refused
// with one error naming the file, the JSON path and the range, and the field keeps its default.
//
// `AutoRegister` runs the block at start-up and again after every `Content::Reset`, so tests that
// clear the registry get the program's own types back. (A static library drops object files that
// nothing calls into, with their registrations: link such libraries whole.)
//
// A registered component's constructor should do no work (its hooks do): the loader makes one
// instance of each type that is never attached, to check component references against it.
// Asset and record types need a default constructor; so does a component type to be created.

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/data/ValueRange.h"
#include "engine/data/ValueType.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Template;

enum class TypeCategory { Component, Asset, Record };

struct FieldInfo {
    std::string Name;
    const ValueType* Type = nullptr;
    /// The member inside an instance, given as `Component*` (components), `Asset*` (assets) or
    /// the record itself, cast to void*.
    std::function<void*(void*)> Access;
    /// The values content may give a number field; none means any value of its type.
    std::optional<ValueRange> Range;
};

class TypeInfo {
public:
    TypeInfo(std::string name, TypeCategory category, std::type_index type)
        : Name(std::move(name)), Category(category), Type(type)
    {}

    std::string Name;
    TypeCategory Category;
    std::type_index Type;
    std::vector<FieldInfo> Fields;
    /// A registered base whose fields this type also has.
    std::optional<std::type_index> Base;
    /// Empty for abstract types, which lend their fields to derived ones but cannot be created.
    std::function<std::unique_ptr<Component>()> CreateComponent;
    std::function<std::shared_ptr<Asset>()> CreateAsset;

    /// The field of this name, here or on a registered base; null when there is none.
    const FieldInfo* FindField(std::string_view name) const;
    /// A component of this type that is never attached, made on first use, so that references
    /// can be checked against it before any object exists. Null for abstract types.
    const Component* Prototype() const;

private:
    mutable std::unique_ptr<Component> _prototype;
};

struct EnumInfo {
    std::string Name;
    std::vector<std::pair<std::string, std::int64_t>> Values;
};

class TypeRegistry {
public:
    static const TypeInfo* Find(std::string_view name);
    static const TypeInfo* Find(std::type_index type);
    static const EnumInfo* FindEnum(std::type_index type);
    /// The registered name of `type`, or `fallback` when it is not registered.
    static std::string NameOf(std::type_index type, std::string_view fallback);

    /// Adds a type, replacing one registered before under the same name. Use `Register<T>`.
    static TypeInfo& Add(std::string name, TypeCategory category, std::type_index type);
    static void AddEnum(std::type_index type, EnumInfo info);
    /// Gives field `field` of `type` the range `range`, whether the type registers before or after
    /// this call: for a type registered elsewhere whose numbers only the caller gives a meaning
    /// (the engine's road point tag, say). Types declaring their own fields pass the range there.
    static void Limit(std::type_index type, std::string field, ValueRange range);
    /// The range `Limit` gave to `field` of `type`, if any.
    static std::optional<ValueRange> LimitOf(std::type_index type, std::string_view field);

    /// Back to the engine's own types and those of every `AutoRegister`; part of
    /// `Content::Reset`, which also empties the caches that point into the registry.
    static void Reset();
};

/// Declares the fields of registered type T; returned by `Register<T>`.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(&info) {}

    /// Declares the member as the field `name`; the member may belong to a base of T.
    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member)
    {
        return Declare(std::move(name), member, std::nullopt);
    }

    /// Declares a number member as the field `name`, accepting only values inside `range`.
    template <typename M, typename C>
    TypeBuilder& Field(std::string name, M C::*member, ValueRange range)
    {
        static_assert(std::is_arithmetic_v<M> && !std::is_same_v<M, bool>, "only number fields have a range");
        return Declare(std::move(name), member, range);
    }

    /// Gives T the fields registered for its base B (looked up when content is read, so the
    /// order of registration does not matter).
    template <typename B>
    TypeBuilder& Base()
    {
        static_assert(std::is_base_of_v<B, T> && !std::is_same_v<B, T>, "B must be a base of T");
        static_assert(std::is_base_of_v<Component, B> || std::is_base_of_v<Asset, B>,
                      "only components and assets inherit fields");
        _info->Base = std::type_index(typeid(B));
        return *this;
    }

private:
    template <typename M, typename C>
    TypeBuilder& Declare(std::string name, M C::*member, std::optional<ValueRange> range)
    {
        static_assert(std::is_base_of_v<C, T>, "the member must belong to the registered type or a base");
        if (!range) {
            range = TypeRegistry::LimitOf(typeid(T), name);
        }
        FieldInfo field{std::move(name), &ValueTypeOf<M>(),
                        [member](void* instance) -> void* { return &(Cast<C>(instance)->*member); }, range};
        for (FieldInfo& existing : _info->Fields) {
            if (existing.Name == field.Name) {
                existing = std::move(field);
                return *this;
            }
        }
        _info->Fields.push_back(std::move(field));
        return *this;
    }

    template <typename C>
    static C* Cast(void* instance)
    {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<C*>(static_cast<Component*>(instance));
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            return static_cast<C*>(static_cast<Asset*>(instance));
        } else {
            return static_cast<C*>(static_cast<T*>(instance));
        }
    }

    TypeInfo* _info;
};

/// Registers T under `name`: a component type, an asset type or (any other class) a plain
/// record used as a field value. Registering a name again replaces the earlier entry.
template <typename T>
TypeBuilder<T> Register(std::string name)
{
    static_assert(!std::is_base_of_v<Template, T>, "templates are made by the asset database");
    constexpr TypeCategory category = std::is_base_of_v<Component, T> ? TypeCategory::Component
                                      : std::is_base_of_v<Asset, T>   ? TypeCategory::Asset
                                                                      : TypeCategory::Record;
    TypeInfo& info = TypeRegistry::Add(std::move(name), category, typeid(T));
    if constexpr (category == TypeCategory::Component && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.CreateComponent = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    }
    if constexpr (category == TypeCategory::Asset && !std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
        info.CreateAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
    }
    return TypeBuilder<T>(info);
}

/// Registers the names of enum E's values; content writes them by name (or by number).
template <typename E>
void RegisterEnum(std::string name, std::initializer_list<std::pair<const char*, E>> values)
{
    static_assert(std::is_enum_v<E>);
    EnumInfo info{std::move(name), {}};
    for (const auto& [valueName, value] : values) {
        info.Values.emplace_back(valueName, static_cast<std::int64_t>(value));
    }
    TypeRegistry::AddEnum(typeid(E), std::move(info));
}

/// Runs `registerTypes` once now (or when the registry is first used) and again after every
/// reset. Meant for one static object per type's .cpp file.
class AutoRegister {
public:
    explicit AutoRegister(void (*registerTypes)());
};

} // namespace eng
