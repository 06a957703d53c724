#pragma once
// What the content loader knows about the C++ type of a registered field: its kind and the few
// type-erased operations the loader needs to write a value into it. One descriptor exists per
// C++ type (`ValueTypeOf<M>()`); the loader's JSON code reads these, so no header of the engine
// exposes the JSON library.
//
// Supported member types: bool, std::int32_t, std::uint32_t (masks), std::int64_t, float, double, std::string, Vec2,
// Vec3, Vec4 (also colours), enums registered with `RegisterEnum`, plain records registered with
// `Register`, std::vector and std::map<std::string, ...> of these, Ref<SceneObject>,
// Ref<Transform>, Ref<C> for a component type C, std::shared_ptr<A> for an asset type A, and
// std::shared_ptr<Template>. A Vec4 (a colour) may be written with three numbers: alpha is then 1.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/math/Math.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace eng {

class SceneObject;
class Template;
class Transform;

enum class ValueKind {
    Bool,
    Int,
    UInt,
    Long,
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    Enum,
    Record,
    List,
    Map,
    ObjectRef,
    TransformRef,
    ComponentRef,
    AssetRef,
    TemplateRef,
};

struct ValueType {
    ValueKind Kind = ValueKind::Bool;
    /// The member's type; for references the referenced type (component or asset class).
    std::type_index Type = typeid(void);
    /// Element (list) or mapped (map) type.
    const ValueType* Element = nullptr;

    // List and map slots. A list is sized first and then filled, so that element addresses
    // stay put while references into the elements wait to be resolved.
    void (*Clear)(void* slot) = nullptr;
    void (*Resize)(void* slot, std::size_t count) = nullptr;
    void* (*At)(void* slot, std::size_t index) = nullptr;
    void* (*Insert)(void* slot, const std::string& key) = nullptr;

    // Enum slots: the value is written through its underlying integer.
    void (*WriteEnum)(void* slot, std::int64_t value) = nullptr;

    // Component references: whether a component fits, and how to store it (null clears).
    bool (*AcceptsComponent)(const Component& component) = nullptr;
    void (*AssignComponent)(void* slot, Component* component) = nullptr;

    // Asset and template references: whether an asset fits, and how to store it (null clears).
    bool (*AcceptsAsset)(const Asset& asset) = nullptr;
    void (*AssignAsset)(void* slot, const std::shared_ptr<Asset>& asset) = nullptr;
};

namespace detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsStringMap : std::false_type {};
template <typename V, typename C, typename A>
struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};

template <typename T>
struct IsRef : std::false_type {};
template <typename T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <typename T>
struct IsSharedPtr : std::false_type {};
template <typename T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <typename T>
inline constexpr bool AlwaysFalse = false;

template <typename M>
ValueType MakeValueType();

} // namespace detail

/// The descriptor of member type M; the same instance on every call.
template <typename M>
const ValueType& ValueTypeOf()
{
    static const ValueType type = detail::MakeValueType<M>();
    return type;
}

namespace detail {

template <typename M>
ValueType MakeValueType()
{
    ValueType t;
    t.Type = typeid(M);
    if constexpr (std::is_same_v<M, bool>) {
        t.Kind = ValueKind::Bool;
    } else if constexpr (std::is_same_v<M, std::int32_t>) {
        t.Kind = ValueKind::Int;
    } else if constexpr (std::is_same_v<M, std::uint32_t>) {
        t.Kind = ValueKind::UInt;
    } else if constexpr (std::is_same_v<M, std::int64_t>) {
        t.Kind = ValueKind::Long;
    } else if constexpr (std::is_same_v<M, float>) {
        t.Kind = ValueKind::Float;
    } else if constexpr (std::is_same_v<M, double>) {
        t.Kind = ValueKind::Double;
    } else if constexpr (std::is_same_v<M, std::string>) {
        t.Kind = ValueKind::String;
    } else if constexpr (std::is_same_v<M, Vec2>) {
        t.Kind = ValueKind::Vec2;
    } else if constexpr (std::is_same_v<M, Vec3>) {
        t.Kind = ValueKind::Vec3;
    } else if constexpr (std::is_same_v<M, Vec4>) {
        t.Kind = ValueKind::Vec4;
    } else if constexpr (std::is_enum_v<M>) {
        t.Kind = ValueKind::Enum;
        t.WriteEnum = [](void* slot, std::int64_t value) { *static_cast<M*>(slot) = static_cast<M>(value); };
    } else if constexpr (IsVector<M>::value) {
        using E = typename M::value_type;
        static_assert(!std::is_same_v<E, bool>, "std::vector<bool> has no element addresses; use std::vector<char>");
        t.Kind = ValueKind::List;
        t.Element = &ValueTypeOf<E>();
        t.Clear = [](void* slot) { static_cast<M*>(slot)->clear(); };
        t.Resize = [](void* slot, std::size_t count) { static_cast<M*>(slot)->resize(count); };
        t.At = [](void* slot, std::size_t index) -> void* { return &(*static_cast<M*>(slot))[index]; };
    } else if constexpr (IsStringMap<M>::value) {
        t.Kind = ValueKind::Map;
        t.Element = &ValueTypeOf<typename M::mapped_type>();
        t.Clear = [](void* slot) { static_cast<M*>(slot)->clear(); };
        t.Insert = [](void* slot, const std::string& key) -> void* { return &(*static_cast<M*>(slot))[key]; };
    } else if constexpr (IsRef<M>::value) {
        using C = typename IsRef<M>::Target;
        t.Type = typeid(C);
        if constexpr (std::is_same_v<C, SceneObject>) {
            t.Kind = ValueKind::ObjectRef;
        } else if constexpr (std::is_same_v<C, Transform>) {
            t.Kind = ValueKind::TransformRef;
        } else {
            static_assert(std::is_base_of_v<Component, C>, "a Ref field names a scene object, transform or component");
            t.Kind = ValueKind::ComponentRef;
            t.AcceptsComponent = [](const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; };
            t.AssignComponent = [](void* slot, Component* c) {
                *static_cast<M*>(slot) = Ref<C>(c != nullptr ? dynamic_cast<C*>(c) : nullptr);
            };
        }
    } else if constexpr (IsSharedPtr<M>::value) {
        using A = std::remove_const_t<typename IsSharedPtr<M>::Target>;
        static_assert(std::is_base_of_v<Asset, A>, "a shared_ptr field names an asset or a template");
        t.Type = typeid(A);
        t.Kind = std::is_base_of_v<Template, A> ? ValueKind::TemplateRef : ValueKind::AssetRef;
        t.AcceptsAsset = [](const Asset& a) { return dynamic_cast<const A*>(&a) != nullptr; };
        t.AssignAsset = [](void* slot, const std::shared_ptr<Asset>& a) {
            *static_cast<M*>(slot) = std::dynamic_pointer_cast<A>(a);
        };
    } else if constexpr (std::is_class_v<M>) {
        static_assert(!std::is_base_of_v<Object, M>, "components and assets are referenced, not embedded");
        t.Kind = ValueKind::Record;
    } else {
        static_assert(AlwaysFalse<M>, "this member type cannot be loaded from content");
    }
    return t;
}

} // namespace detail
} // namespace eng
