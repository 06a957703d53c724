/*
 * Checks JSON field values against their registered types and later writes them into memory. The
 * check functions turn each value into one normal form, report what is wrong to the `ReadContext`
 * and leave a refused field out of the plan. Object references pass through two markers: checking
 * stores the written path as "$pendingRef", `ResolvePending` lets the resolver replace that in
 * place, and `WriteValue` hands a "$ref" to the caller's sink. Values must go through these steps
 * in that order, because `WriteValue` relies on the normal forms and does not check them again.
 */
#include "engine/data/detail/ValueReader.h"

#include "engine/core/SceneObject.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/data/detail/AssetLoading.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace eng::detail {
namespace {

// Words that complete "expected ..." in the message of `WrongType`, so they describe what to write
// in the file and not the C++ type.
const char* KindName(ValueKind kind)
{
    switch (kind) {
    case ValueKind::Bool: return "a boolean";
    case ValueKind::Int:
    case ValueKind::UInt:
    case ValueKind::Long: return "a whole number";
    case ValueKind::Float:
    case ValueKind::Double: return "a number";
    case ValueKind::String: return "a string";
    case ValueKind::Vec2: return "an array of 2 numbers";
    case ValueKind::Vec3: return "an array of 3 numbers";
    case ValueKind::Vec4: return "an array of 4 numbers (or 3, alpha 1)";
    case ValueKind::Enum: return "a name";
    case ValueKind::Record: return "an object";
    case ValueKind::List: return "an array";
    case ValueKind::Map: return "an object";
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef: return "{\"ref\": \"Path/To/Object\"} or null";
    case ValueKind::AssetRef: return "{\"asset\": \"assets/...\"} or null";
    case ValueKind::TemplateRef: return "{\"template\": \"templates/...\"} or null";
    }
    return "a value";
}

// Returns false in every case, so that a check can report and fail in one return statement.
bool WrongType(const ValueType& type, const Json& in, const std::string& path, ReadContext& ctx)
{
    ctx.Error(path, fmt::format("wrong value type: expected {}, got {}", KindName(type.Kind), Describe(in)));
    return false;
}

// Reads a whole number between `low` and `high`, both included. `low` must not be above zero nor
// `high` below it, as the unsigned branch compares with `high` alone. `out` may already be written
// when the result is false, so use it only on true.
bool CheckWhole(const Json& in, std::int64_t low, std::int64_t high, std::int64_t& out)
{
    // Tested first because the JSON library counts unsigned numbers as integers too. Read as
    // signed, 18446744073709551615 would turn into -1 and pass for a small number.
    if (in.is_number_unsigned()) {
        const auto value = in.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(high)) {
            return false;
        }
        out = static_cast<std::int64_t>(value);
        return true;
    }
    if (in.is_number_integer()) {
        out = in.get<std::int64_t>();
    } else if (in.is_number_float()) {
        // Generated content may write whole numbers as 3.0; anything with a fraction is a mistake.
        const double value = in.get<double>();
        // The limits lie just inside the 64-bit range (about 9.223e18), since converting a double
        // beyond it is undefined. 3.0 passes and 3.5 fails; NaN fails as well, being unequal to
        // itself.
        if (std::trunc(value) != value || value < -9.2e18 || value > 9.2e18) {
            return false;
        }
        out = static_cast<std::int64_t>(value);
    } else {
        return false;
    }
    return out >= low && out <= high;
}

// The result is an array of doubles with exactly as many entries as the type has parts, which
// `WriteValue` counts on when it indexes them.
bool CheckVector(const ValueType& type, const Json& in, Json& out, const std::string& path, ReadContext& ctx)
{
    const std::size_t size = type.Kind == ValueKind::Vec2 ? 2 : type.Kind == ValueKind::Vec3 ? 3 : 4;
    // Three numbers will do for a `Vec4`: [0.2, 0.4, 0.6] is stored as [0.2, 0.4, 0.6, 1.0].
    const bool colourShort = type.Kind == ValueKind::Vec4 && in.is_array() && in.size() == 3;
    if (!in.is_array() || (in.size() != size && !colourShort)) {
        return WrongType(type, in, path, ctx);
    }
    out = Json::array();
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (!in[i].is_number()) {
            ctx.Error(JsonPath(path, i), fmt::format("wrong value type: expected a number, got {}", Describe(in[i])));
            return false;
        }
        out.push_back(in[i].get<double>());
    }
    if (colourShort) {
        out.push_back(1.0);
    }
    return true;
}

// Accepts a value's exact name or its number and stores the number in both cases, so `WriteValue`
// needs no name lookup.
bool CheckEnum(const ValueType& type, const Json& in, Json& out, const std::string& path, ReadContext& ctx)
{
    const EnumInfo* info = TypeRegistry::FindEnum(type.Type);
    if (info == nullptr) {
        ctx.Error(path, "the field's enum type is not registered");
        return false;
    }
    if (in.is_string()) {
        const auto& name = in.get_ref<const std::string&>();
        for (const auto& [valueName, value] : info->Values) {
            if (valueName == name) {
                out = value;
                return true;
            }
        }
        std::string names;
        for (const auto& entry : info->Values) {
            names += names.empty() ? entry.first : ", " + entry.first;
        }
        ctx.Error(path, fmt::format("unknown {} value \"{}\" (one of: {})", info->Name, name, names));
        return false;
    }
    std::int64_t number = 0;
    // The full 64-bit range is allowed here so that a whole number the enum lacks gets the "has no
    // value" message; fractions and other JSON types fall through to `WrongType`.
    if (CheckWhole(in, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), number)) {
        for (const auto& entry : info->Values) {
            if (entry.second == number) {
                out = number;
                return true;
            }
        }
        ctx.Error(path, fmt::format("{} has no value {}", info->Name, number));
        return false;
    }
    return WrongType(type, in, path, ctx);
}

} // namespace

bool CheckField(const FieldInfo& field, const Json& in, Json& out, const std::string& path, ReadContext& ctx)
{
    if (!CheckValue(*field.Type, in, out, path, ctx)) {
        return false;
    }
    // The range is tested on the normal form, after the type check. Values that are not a single
    // number, such as vectors and lists, are not tested against it.
    if (field.Range && out.is_number() && !field.Range->Contains(out.get<double>())) {
        ctx.Error(path, fmt::format("{} is outside {}", in.dump(), field.Range->Describe()));
        return false;
    }
    return true;
}

namespace {

// A bad or unknown member is reported and dropped while the record itself still succeeds: with one
// good and one bad member, the good one is kept. Lists and maps are stricter.
bool CheckRecord(const ValueType& type, const Json& in, Json& out, const std::string& path, ReadContext& ctx)
{
    const TypeInfo* record = TypeRegistry::Find(type.Type);
    // A type registered in another category is refused as well, not just a missing one.
    if (record == nullptr || record->Category != TypeCategory::Record) {
        ctx.Error(path, "the field's record type is not registered");
        return false;
    }
    if (!in.is_object()) {
        return WrongType(type, in, path, ctx);
    }
    out = Json::object();
    for (const auto& [key, value] : in.items()) {
        const std::string entryPath = JsonPath(path, key);
        const FieldInfo* field = record->FindField(key);
        if (field == nullptr) {
            ctx.Error(entryPath, fmt::format("unknown field \"{}\" of {}", key, record->Name));
            continue;
        }
        Json checked;
        // Goes through `CheckField` and not `CheckValue`, so that the ranges of a record's own
        // fields hold too.
        if (CheckField(*field, value, checked, entryPath, ctx)) {
            out[key] = std::move(checked);
        }
    }
    return true;
}

bool CheckObjectRef(const ValueType& type, const Json& in, Json& out, const std::string& path, ReadContext& ctx)
{
    if (in.is_null()) {
        out = nullptr;
        return true;
    }
    if (!in.is_object() || in.size() != 1 || !in.contains("ref") || !in["ref"].is_string()) {
        return WrongType(type, in, path, ctx);
    }
    // Comes after the null test, so an asset may still hold an explicit null in such a field.
    if (ctx.InAsset()) {
        ctx.Error(path, "an asset cannot refer to scene objects");
        return false;
    }
    // Keeps the written path as it is; whether such an object exists is left to the resolver given
    // to `ResolvePending`.
    out = Json{{"$pendingRef", in["ref"]}};
    return true;
}

/// `in` is written as a reference to an asset (whether or not that asset can be loaded).
bool IsAssetReference(const ValueType& type, const Json& in)
{
    return type.Kind == ValueKind::AssetRef && in.is_object() && in.size() == 1 && in.contains("asset") &&
           in["asset"].is_string();
}

// Loads the target as part of the check, since whether the field accepts it can be told only from
// the instance. Just the path goes into the result, and `WriteValue` looks the instance up again.
bool CheckAssetRef(const ValueType& type, const Json& in, Json& out, const std::string& path, ReadContext& ctx)
{
    const bool isTemplate = type.Kind == ValueKind::TemplateRef;
    const char* key = isTemplate ? "template" : "asset";
    if (in.is_null()) {
        out = nullptr;
        return true;
    }
    if (!in.is_object() || in.size() != 1 || !in.contains(key) || !in[key].is_string()) {
        return WrongType(type, in, path, ctx);
    }
    const auto& written = in[key].get_ref<const std::string&>();
    // From here on the normalized path is what counts for loading and storing; the messages quote
    // the path as written, so that it can be found in the file.
    const std::optional<std::string> canonical = Content::Normalize(written);
    if (!canonical) {
        ctx.Error(path, fmt::format("\"{}\" is not a path inside the content folder", written));
        return false;
    }
    const LoadResult loaded = LoadEntry(*canonical, isTemplate);
    // A template's fields keep only the path, so naming a template still being read is harmless;
    // an asset's fields hold the instance, and two assets holding each other never finish.
    if (loaded.Loading && ctx.InAsset() && !isTemplate) {
        ctx.Error(path, fmt::format("reference cycle: {}", LoadChain(*canonical)));
        return false;
    }
    if (!loaded.Instance) {
        // A failure marked as reported fails the field without a second error line.
        if (loaded.Reported) {
            return false;
        }
        ctx.Error(path, fmt::format("{} \"{}\" could not be loaded ({})", key, written, loaded.Error));
        return false;
    }
    if (!type.AcceptsAsset(*loaded.Instance)) {
        const Asset& instance = *loaded.Instance;
        const std::string actual = dynamic_cast<const Template*>(&instance) != nullptr
                                       ? std::string("a template")
                                       : TypeRegistry::NameOf(typeid(instance), "another asset type");
        ctx.Error(path, fmt::format("{} \"{}\" is {}, not {}", key, written, actual,
                                    TypeRegistry::NameOf(type.Type, "the field's type")));
        return false;
    }
    out = Json{{key, *canonical}};
    return true;
}

} // namespace

// On true, `out` holds the normal form: a 64-bit integer for whole numbers and enums, doubles for
// `Float`, `Double` and vectors, a marker or null for object references, and a normalized path or
// null for assets and templates. On false, `out` may be partly filled and must not be used.
bool CheckValue(const ValueType& type, const Json& in, Json& out, const std::string& path, ReadContext& ctx)
{
    switch (type.Kind) {
    case ValueKind::Bool:
        if (!in.is_boolean()) {
            return WrongType(type, in, path, ctx);
        }
        out = in;
        return true;
    case ValueKind::Int:
    case ValueKind::UInt:
    case ValueKind::Long: {
        std::int64_t low = std::numeric_limits<std::int64_t>::min();
        std::int64_t high = std::numeric_limits<std::int64_t>::max();
        if (type.Kind == ValueKind::Int) {
            low = std::numeric_limits<std::int32_t>::min();
            high = std::numeric_limits<std::int32_t>::max();
        } else if (type.Kind == ValueKind::UInt) {
            low = 0;
            // The limits are held in 64 bits, where 4294967295 fits, so a `UInt` field takes that
            // value and refuses both 4294967296 and -1.
            high = std::numeric_limits<std::uint32_t>::max();
        }
        std::int64_t value = 0;
        // Kept apart from the range check for the sake of the message: "5" in quotes is a wrong
        // type, while 3.5 is a number that is not whole or not in range.
        if (!in.is_number()) {
            return WrongType(type, in, path, ctx);
        }
        if (!CheckWhole(in, low, high, value)) {
            ctx.Error(path, fmt::format("{} is not a whole number in range", in.dump()));
            return false;
        }
        out = value;
        return true;
    }
    case ValueKind::Float:
    case ValueKind::Double:
        if (!in.is_number()) {
            return WrongType(type, in, path, ctx);
        }
        // Stored as a double even when written as 3, so both spellings give the same normal form.
        out = in.get<double>();
        return true;
    case ValueKind::String:
        if (!in.is_string()) {
            return WrongType(type, in, path, ctx);
        }
        out = in;
        return true;
    case ValueKind::Vec2:
    case ValueKind::Vec3:
    case ValueKind::Vec4: return CheckVector(type, in, out, path, ctx);
    case ValueKind::Enum: return CheckEnum(type, in, out, path, ctx);
    case ValueKind::Record: return CheckRecord(type, in, out, path, ctx);
    case ValueKind::List: {
        if (!in.is_array()) {
            return WrongType(type, in, path, ctx);
        }
        out = Json::array();
        // A skipped entry closes the gap: of three asset references with the second missing, two
        // remain, and the third moves to index 1. Error paths still use the index in the file.
        for (std::size_t i = 0; i < in.size(); ++i) {
            Json element;
            if (!CheckValue(*type.Element, in[i], element, JsonPath(path, i), ctx)) {
                // A reference to an asset that cannot be used costs only its own entry, so that one
                // missing file does not empty a whole list of them; any other bad element keeps
                // the list's default as a whole.
                if (IsAssetReference(*type.Element, in[i])) {
                    continue;
                }
                return false;
            }
            out.push_back(std::move(element));
        }
        return true;
    }
    case ValueKind::Map: {
        if (!in.is_object()) {
            return WrongType(type, in, path, ctx);
        }
        out = Json::object();
        for (const auto& [key, value] : in.items()) {
            Json element;
            // One bad entry refuses the whole map, asset references included; the exception made
            // for lists does not apply here.
            if (!CheckValue(*type.Element, value, element, JsonPath(path, key), ctx)) {
                return false;
            }
            out[key] = std::move(element);
        }
        return true;
    }
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef: return CheckObjectRef(type, in, out, path, ctx);
    case ValueKind::AssetRef:
    case ValueKind::TemplateRef: return CheckAssetRef(type, in, out, path, ctx);
    }
    return WrongType(type, in, path, ctx);
}

// Checks the fields of one object and appends a plan for each one that passes. An unknown or bad
// field is reported and skipped, so it does not cost the others; `out` is not cleared first.
void CheckFields(const TypeInfo& type, const Json& fields, const std::string& path, ReadContext& ctx,
                 std::vector<FieldPlan>& out)
{
    if (!fields.is_object()) {
        ctx.Error(path, fmt::format("wrong value type: expected an object, got {}", Describe(fields)));
        return;
    }
    for (const auto& [key, value] : fields.items()) {
        const std::string fieldPath = JsonPath(path, key);
        const FieldInfo* field = type.FindField(key);
        if (field == nullptr) {
            ctx.Error(fieldPath, fmt::format("unknown field \"{}\" of {}", key, type.Name));
            continue;
        }
        FieldPlan plan{field, {}, fieldPath};
        if (CheckField(*field, value, plan.Value, fieldPath, ctx)) {
            out.push_back(std::move(plan));
        }
    }
}

// Walks a checked value alongside its type, because only the type tells which entries are object
// references. The resolver receives `value` by reference and puts its result there.
void ResolvePending(const ValueType& type, Json& value, const std::string& path, const RefResolver& resolve)
{
    switch (type.Kind) {
    case ValueKind::Record:
        if (const TypeInfo* record = TypeRegistry::Find(type.Type)) {
            for (auto& [key, entry] : value.items()) {
                if (const FieldInfo* field = record->FindField(key)) {
                    ResolvePending(*field->Type, entry, JsonPath(path, key), resolve);
                }
            }
        }
        return;
    case ValueKind::List:
        for (std::size_t i = 0; i < value.size(); ++i) {
            ResolvePending(*type.Element, value[i], JsonPath(path, i), resolve);
        }
        return;
    case ValueKind::Map:
        for (auto& [key, entry] : value.items()) {
            ResolvePending(*type.Element, entry, JsonPath(path, key), resolve);
        }
        return;
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef:
        // Nulls and references already resolved carry no such marker and are left alone.
        if (value.is_object() && value.contains("$pendingRef")) {
            // A copy, since the resolver may overwrite `value`, which owns the string.
            const std::string written = value["$pendingRef"].get<std::string>();
            resolve(type, written, path, value);
        }
        return;
    default: return;
    }
}

// `slot` must point to a live object of the C++ type that `type` describes, as the casts below
// cannot verify it, and `value` must have the form `CheckValue` produces. `refs` may be null.
void WriteValue(const ValueType& type, const Json& value, void* slot, const RefSink* refs)
{
    switch (type.Kind) {
    case ValueKind::Bool: *static_cast<bool*>(slot) = value.get<bool>(); return;
    // The narrowing loses nothing here or for `UInt`, because `CheckValue` has limited the number
    // to the field's range.
    case ValueKind::Int:
        *static_cast<std::int32_t*>(slot) = static_cast<std::int32_t>(value.get<std::int64_t>());
        return;
    case ValueKind::UInt:
        *static_cast<std::uint32_t*>(slot) = static_cast<std::uint32_t>(value.get<std::int64_t>());
        return;
    case ValueKind::Long: *static_cast<std::int64_t*>(slot) = value.get<std::int64_t>(); return;
    case ValueKind::Float: *static_cast<float*>(slot) = static_cast<float>(value.get<double>()); return;
    case ValueKind::Double: *static_cast<double*>(slot) = value.get<double>(); return;
    case ValueKind::String: *static_cast<std::string*>(slot) = value.get<std::string>(); return;
    case ValueKind::Vec2: *static_cast<Vec2*>(slot) = Vec2(value[0].get<float>(), value[1].get<float>()); return;
    case ValueKind::Vec3:
        *static_cast<Vec3*>(slot) = Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
        return;
    case ValueKind::Vec4:
        *static_cast<Vec4*>(slot) =
            Vec4(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>());
        return;
    case ValueKind::Enum: type.WriteEnum(slot, value.get<std::int64_t>()); return;
    case ValueKind::Record:
        if (const TypeInfo* record = TypeRegistry::Find(type.Type)) {
            // Only members present in the value are written; the others keep what the slot already
            // holds.
            for (const auto& [key, entry] : value.items()) {
                if (const FieldInfo* field = record->FindField(key)) {
                    WriteValue(*field->Type, entry, field->Access(slot), refs);
                }
            }
        }
        return;
    case ValueKind::List:
        // Emptied first so that no old element survives with members the new value does not
        // mention. It then gets its full length at once, because `refs` may keep element addresses
        // and growing the list step by step could move them.
        type.Resize(slot, 0);
        type.Resize(slot, value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            WriteValue(*type.Element, value[i], type.At(slot, i), refs);
        }
        return;
    case ValueKind::Map:
        type.Clear(slot);
        for (const auto& [key, entry] : value.items()) {
            WriteValue(*type.Element, entry, type.Insert(slot, key), refs);
        }
        return;
    case ValueKind::ObjectRef:
    case ValueKind::TransformRef:
    case ValueKind::ComponentRef:
        // A resolved reference is only passed on, and the slot stays untouched until the sink's
        // owner fills it. Anything else, a leftover "$pendingRef" included, sets the field to
        // null.
        if (value.is_object() && value.contains("$ref")) {
            if (refs != nullptr) {
                (*refs)(slot, type, value["$ref"]);
            }
        } else if (type.Kind == ValueKind::ObjectRef) {
            *static_cast<Ref<SceneObject>*>(slot) = nullptr;
        } else if (type.Kind == ValueKind::TransformRef) {
            *static_cast<Ref<Transform>*>(slot) = nullptr;
        } else {
            type.AssignComponent(slot, nullptr);
        }
        return;
    case ValueKind::AssetRef:
    case ValueKind::TemplateRef: {
        const bool isTemplate = type.Kind == ValueKind::TemplateRef;
        const char* key = isTemplate ? "template" : "asset";
        std::shared_ptr<Asset> asset;
        if (value.is_object() && value.contains(key)) {
            // Found in the database (or read again after a reset); checked when the file was read.
            asset = LoadEntry(value[key].get<std::string>(), isTemplate).Instance;
            // Tested again because the entry may have been read anew since the check; one of the
            // wrong type now gives null and no error line.
            if (asset && !type.AcceptsAsset(*asset)) {
                asset.reset();
            }
        }
        // Also runs with a null `asset`, so a null in the file replaces a default set by the
        // constructor.
        type.AssignAsset(slot, asset);
        return;
    }
    }
}

} // namespace eng::detail
