/*
 * Holds the types, enums and number ranges known to content, filled on first use. Lookups go
 * through RegistryStateInstance, which runs the engine's registrations and then the AutoRegister
 * blocks if that has not happened yet. The name map owns each TypeInfo and the type map only
 * points to it, so both must change together. A pointer from Find lasts until its entry is
 * replaced or the registry is reset.
 */
#include "engine/data/TypeRegistry.h"

#include "engine/core/Log.h"
#include "engine/data/detail/EngineTypes.h"

#include <map>
#include <unordered_map>

namespace eng {
namespace {

using Registrar = void (*)();

struct RegistryState {
    bool ready = false;
    // Set while registrars run: their Add calls come back through RegistryStateInstance and would
    // otherwise start another fill.
    bool filling = false;
    std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> byName;
    std::unordered_map<std::type_index, TypeInfo*> byType;
    std::unordered_map<std::type_index, EnumInfo> enums;
    std::map<std::pair<std::type_index, std::string>, ValueRange> limits;
};

// The state as it stands, without filling it, for callers that handle the filling themselves.
RegistryState& RawState()
{
    static RegistryState state;
    return state;
}

// A function-local static exists from its first use, so AutoRegister objects in other source files
// can add to it in whatever order they are initialized.
std::vector<Registrar>& Registrars()
{
    static std::vector<Registrar> registrars;
    return registrars;
}

void Fill(RegistryState& state)
{
    state.filling = true;
    detail::RegisterEngineTypes();
    // By index: a registrar may itself construct an AutoRegister.
    for (std::size_t i = 0; i < Registrars().size(); ++i) {
        Registrars()[i]();
    }
    state.filling = false;
    state.ready = true;
}

RegistryState& RegistryStateInstance()
{
    RegistryState& state = RawState();
    if (!state.ready && !state.filling) {
        Fill(state);
    }
    return state;
}

} // namespace

const FieldInfo* TypeInfo::FindField(std::string_view name) const
{
    // Bounded walk up the bases, in case two types name each other as base.
    const TypeInfo* type = this;
    // A type's own fields are searched before its base's, so a field declared again in the derived
    // type wins. A base that is not registered ends the walk.
    for (int depth = 0; type != nullptr && depth < 32; ++depth) {
        for (const FieldInfo& field : type->Fields) {
            if (field.Name == name) {
                return &field;
            }
        }
        type = type->Base ? TypeRegistry::Find(*type->Base) : nullptr;
    }
    return nullptr;
}

const Component* TypeInfo::Prototype() const
{
    if (!_prototype && CreateComponent) {
        _prototype = CreateComponent();
    }
    return _prototype.get();
}

const TypeInfo* TypeRegistry::Find(std::string_view name)
{
    RegistryState& state = RegistryStateInstance();
    auto it = state.byName.find(name);
    return it != state.byName.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type)
{
    RegistryState& state = RegistryStateInstance();
    auto it = state.byType.find(type);
    return it != state.byType.end() ? it->second : nullptr;
}

const EnumInfo* TypeRegistry::FindEnum(std::type_index type)
{
    RegistryState& state = RegistryStateInstance();
    auto it = state.enums.find(type);
    return it != state.enums.end() ? &it->second : nullptr;
}

std::string TypeRegistry::NameOf(std::type_index type, std::string_view fallback)
{
    if (const TypeInfo* info = Find(type)) {
        return info->Name;
    }
    if (const EnumInfo* info = FindEnum(type)) {
        return info->Name;
    }
    return std::string(fallback);
}

TypeInfo& TypeRegistry::Add(std::string name, TypeCategory category, std::type_index type)
{
    RegistryState& state = RegistryStateInstance();
    if (auto it = state.byName.find(name); it != state.byName.end()) {
        // Registering the same type again under its name is normal and replaces the entry without
        // a message.
        if (it->second->Type != type) {
            Log::Error("Two types are registered as \"{}\"; the later one replaces the earlier", name);
        }
        // This erase comes first because its key is read from the TypeInfo that the next line
        // destroys.
        state.byType.erase(it->second->Type);
        state.byName.erase(it);
    }
    if (auto it = state.byType.find(type); it != state.byType.end()) {
        // One name per type: registering a type again under a new name renames it.
        const std::string oldName = it->second->Name;
        state.byType.erase(it);
        // `oldName` has to be a copy, since this erase destroys the TypeInfo that held the name.
        state.byName.erase(oldName);
    }
    auto info = std::make_unique<TypeInfo>(name, category, type);
    // Moving the unique_ptr into the map leaves the TypeInfo where it is, so this reference stays
    // good.
    TypeInfo& added = *info;
    state.byType[type] = &added;
    state.byName.emplace(std::move(name), std::move(info));
    return added;
}

void TypeRegistry::AddEnum(std::type_index type, EnumInfo info)
{
    RegistryStateInstance().enums[type] = std::move(info);
}

void TypeRegistry::Limit(std::type_index type, std::string field, ValueRange range)
{
    RegistryState& state = RegistryStateInstance();
    // A type registered already gets the range now; one registered later picks it up as it
    // declares the field.
    if (auto it = state.byType.find(type); it != state.byType.end()) {
        for (FieldInfo& existing : it->second->Fields) {
            if (existing.Name == field) {
                existing.Range = range;
            }
        }
    }
    // Stored even when the type is already registered, so a later registration of it finds the
    // range again; a second call replaces the first.
    state.limits.insert_or_assign({type, std::move(field)}, range);
}

std::optional<ValueRange> TypeRegistry::LimitOf(std::type_index type, std::string_view field)
{
    const RegistryState& state = RegistryStateInstance();
    const auto found = state.limits.find({type, std::string(field)});
    return found != state.limits.end() ? std::optional<ValueRange>(found->second) : std::nullopt;
}

void TypeRegistry::Reset()
{
    RegistryState& state = RawState();
    state.byName.clear();
    state.byType.clear();
    state.enums.clear();
    state.limits.clear();
    // Cleared before filling, so that an AutoRegister constructed by a registrar is left to Fill's
    // loop and does not also run at once.
    state.ready = false;
    Fill(state);
}

AutoRegister::AutoRegister(void (*registerTypes)())
{
    // Kept even if it runs right away below, because each Reset needs it again.
    Registrars().push_back(registerTypes);
    RegistryState& state = RawState();
    // Before the registry's first use the registrar runs when it fills; afterwards, at once.
    if (state.ready) {
        registerTypes();
    }
}

} // namespace eng
