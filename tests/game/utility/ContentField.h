#pragma once
// Writes a content field of a component or asset by its content key, as the loader does, for
// tests of fields that only content sets (the C++ member is private and may be named otherwise).

#include "engine/core/Component.h"
#include "engine/data/Asset.h"
#include "engine/data/TypeRegistry.h"
#include "engine/data/ValueType.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace sightrun::test {

/// The field `key` of `object`, whose registered type must be T itself. Throws (failing the test)
/// when T has no field of that key or the field does not hold a V, so a wrong key or type cannot
/// write the wrong memory.
template <typename V, typename T>
V& ContentField(T& object, std::string_view key)
{
    static_assert(std::is_base_of_v<eng::Component, T> || std::is_base_of_v<eng::Asset, T>);
    const eng::TypeInfo* type = eng::TypeRegistry::Find(std::type_index(typeid(T)));
    const eng::FieldInfo* field = type != nullptr ? type->FindField(key) : nullptr;
    if (field == nullptr || field->Type != &eng::ValueTypeOf<V>()) {
        throw std::logic_error("no content field '" + std::string(key) + "' of that type");
    }
    void* instance = nullptr;
    if constexpr (std::is_base_of_v<eng::Component, T>) {
        instance = static_cast<eng::Component*>(&object);
    } else {
        instance = static_cast<eng::Asset*>(&object);
    }
    return *static_cast<V*>(field->Access(instance));
}

} // namespace sightrun::test
