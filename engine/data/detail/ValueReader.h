#pragma once
// Checking JSON values against field types, and writing checked values into members. Internal
// to engine/data.

#include "engine/data/detail/Plan.h"

#include <functional>
#include <string>
#include <vector>

namespace eng::detail {

/// Checks `in` as a value of `type`. On success `out` holds the value in checked form, with object
/// references still waiting as {"$pendingRef": "Path"}; on failure one error line is written and
/// the field keeps its default. A record with bad entries still succeeds without them.
bool CheckValue(const ValueType& type, const Json& in, Json& out, const std::string& path, ReadContext& ctx);

/// Checks `in` as a value of `field`: its type, then the field's range when it has one.
bool CheckField(const FieldInfo& field, const Json& in, Json& out, const std::string& path, ReadContext& ctx);

/// Checks every entry of a "fields" object against the fields of `type`, keeping the good ones.
void CheckFields(const TypeInfo& type, const Json& fields, const std::string& path, ReadContext& ctx,
                 std::vector<FieldPlan>& out);

/// Replaces each pending object reference inside `value`: `resolve` gets the reference's type,
/// its written path and its JSON path, and sets the value to {"$ref": [...]} or null.
using RefResolver =
    std::function<void(const ValueType& type, const std::string& refPath, const std::string& jsonPath, Json& value)>;
void ResolvePending(const ValueType& type, Json& value, const std::string& path, const RefResolver& resolve);

/// Receives each object reference met while writing: where it goes and the indices it names.
using RefSink = std::function<void(void* slot, const ValueType& type, const Json& indices)>;
/// Writes a checked value into `slot` (a member of the registered type `type` describes).
void WriteValue(const ValueType& type, const Json& value, void* slot, const RefSink* refs);

} // namespace eng::detail
