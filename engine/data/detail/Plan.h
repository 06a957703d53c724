#pragma once
// Content as checked data: what the loader read from a scene or template file, with every value
// already validated, before any object exists. Internal to engine/data.

#include "engine/data/TypeRegistry.h"
#include "engine/math/Math.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng::detail {

using Json = nlohmann::json;

/// A field's checked value. References to objects are stored as {"$ref": [i0, i1, ...]}: the index
/// of a root of the file they were written in, then child indices.
struct FieldPlan {
    const FieldInfo* Field = nullptr;
    Json Value;
    /// Where it was written, for error lines.
    std::string Path;
};

struct ComponentPlan {
    const TypeInfo* Type = nullptr;
    bool Enabled = true;
    std::vector<FieldPlan> Fields;
};

struct ObjectPlan {
    std::string Name = "Object";
    bool Active = true;
    int Layer = 0;
    Vec3 Position{0.0f};
    Vec3 Euler{0.0f};
    Vec3 Scale{1.0f};
    /// For a template instance, the template's tree: its components and children come first and
    /// its references resolve inside it. The values above are the template's, overridden.
    std::shared_ptr<const ObjectPlan> Nested;
    /// Components and children written here (after the template's, for an instance).
    std::vector<ComponentPlan> Components;
    std::vector<ObjectPlan> Children;
};

/// Child `index` in the order the built object will have its children (a template's first).
const ObjectPlan* ChildPlan(const ObjectPlan& plan, std::size_t index);
std::size_t ChildPlanCount(const ObjectPlan& plan);
/// Calls `visit` on every component the built object will have, in order.
template <typename Visit>
void ForEachComponentPlan(const ObjectPlan& plan, Visit&& visit)
{
    if (plan.Nested) {
        ForEachComponentPlan(*plan.Nested, visit);
    }
    for (const ComponentPlan& component : plan.Components) {
        visit(component);
    }
}

/// Collects the error lines of one file: "<file>: <JSON path>: <reason>".
class ReadContext {
public:
    ReadContext(std::string file, bool inAsset) : _file(std::move(file)), _inAsset(inAsset) {}

    void Error(std::string_view jsonPath, std::string_view reason);
    const std::string& File() const { return _file; }
    /// Assets cannot hold scene references, and an asset naming one still being loaded is a cycle.
    bool InAsset() const { return _inAsset; }
    int ErrorCount() const { return _errors; }

private:
    std::string _file;
    bool _inAsset;
    int _errors = 0;
};

/// `path` with one more JSON pointer step (escaped as JSON pointers require).
std::string JsonPath(std::string_view path, std::string_view key);
std::string JsonPath(std::string_view path, std::size_t index);
/// A short description of a JSON value for error lines ("the string \"fast\"", "an array").
std::string Describe(const Json& value);

} // namespace eng::detail
