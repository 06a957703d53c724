/*
 * Turns the parsed JSON of a scene or template into checked object plans, building no objects.
 * Each object starts from its template's values, if it names one, and its own keys then override
 * them. Only when the whole tree is read are object paths in component fields turned into index
 * lists, since a path may name an object written further down. Bad values are logged and dropped
 * while reading goes on, so success does not mean an error-free file; excessive nesting, however,
 * refuses all of it through the shared `_tooDeep` flag.
 */
#include "engine/data/detail/PlanReader.h"

#include "engine/core/Layers.h"
#include "engine/data/Content.h"
#include "engine/data/Template.h"
#include "engine/data/detail/AssetLoading.h"
#include "engine/data/detail/ValueReader.h"

#include <fmt/format.h>

#include <functional>
#include <string_view>

namespace eng {

using detail::ChildPlan;
using detail::ChildPlanCount;
using detail::ComponentPlan;
using detail::Describe;
using detail::Json;
using detail::JsonPath;
using detail::ObjectPlan;

namespace {

/// Reads a plain value through the field checker, so wrong types read the same everywhere.
template <typename T>
bool ReadPlain(const Json& value, const std::string& path, detail::ReadContext& context, T& out)
{
    // The value is checked into a temporary first, so on failure `out` keeps what it held: a
    // default, or the value taken from a template.
    Json checked;
    if (!detail::CheckValue(ValueTypeOf<T>(), value, checked, path, context)) {
        return false;
    }
    detail::WriteValue(ValueTypeOf<T>(), checked, &out, nullptr);
    return true;
}

/// The parts of a slash-separated object path; empty when a part is empty.
std::vector<std::string_view> SplitPath(std::string_view path)
{
    // "a/b" gives two parts, while "a//b", "/a", "a/" and the empty string all give none, which
    // the resolver reports as a missing object. The parts are views into the caller's string,
    // which must outlive them.
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        if (part.empty()) {
            return {};
        }
        parts.push_back(part);
        if (slash == std::string_view::npos) {
            return parts;
        }
        path.remove_prefix(slash + 1);
    }
}

} // namespace

// Refuses the scene only when the top level has no "objects" array or nesting is too deep. Unknown
// keys and unusable objects cost an error line each, and the rest still loads. A skipped object
// takes no place in `roots`, so root indices count only the objects kept.
bool PlanReader::ReadScene(const Json& document, std::vector<ObjectPlan>& roots)
{
    if (!document.is_object() || !document.contains("objects") || !document["objects"].is_array()) {
        _context->Error("", fmt::format("expected {{\"objects\": [...]}}, got {}; scene refused", Describe(document)));
        return false;
    }
    for (const auto& [key, value] : document.items()) {
        if (key != "objects") {
            _context->Error(JsonPath("", key), fmt::format("unknown key \"{}\"", key));
        }
    }
    const Json& objects = document["objects"];
    for (std::size_t i = 0; i < objects.size() && !_tooDeep; ++i) {
        ObjectPlan plan;
        if (ReadObject(objects[i], JsonPath("/objects", i), 1, plan)) {
            roots.push_back(std::move(plan));
        }
    }
    // The enclosing objects of one that was too deep still report success and may already be in
    // `roots`, so the partial result is thrown away here.
    if (_tooDeep) {
        roots.clear();
        return false;
    }
    ResolveReferences(roots);
    return true;
}

// The document itself is the single root, so every reference stored for a template starts with
// index 0. `target` receives its plan only after references are resolved, because instances then
// share that plan as constant data.
bool PlanReader::ReadTemplate(const Json& document, Template& target)
{
    std::vector<ObjectPlan> roots(1);
    // A too-deep child does not make its parent fail, so the flag has to be tested besides the
    // return value.
    if (!ReadObject(document, "", 1, roots[0]) || _tooDeep) {
        return false;
    }
    ResolveReferences(roots);
    target._plan = std::make_shared<ObjectPlan>(std::move(roots[0]));
    return true;
}

// Returns false when the object cannot be used at all, and the caller then leaves it out together
// with its children. Wrong values inside it are logged but keep the object. `depth` is 1 for a
// root and grows by one with each "children" level.
bool PlanReader::ReadObject(const Json& json, const std::string& path, int depth, ObjectPlan& out)
{
    if (depth > MaxObjectDepth) {
        // Checked before anything of the object is read, so the deeper levels are never visited.
        _context->Error(path, fmt::format("objects nested more than {} deep; file refused", MaxObjectDepth));
        _tooDeep = true;
        return false;
    }
    if (!json.is_object()) {
        _context->Error(path, fmt::format("expected an object for a scene object, got {}; skipped", Describe(json)));
        return false;
    }
    // The template goes first because its values overwrite `out`. The JSON library iterates keys
    // in sorted order, so handling it inside the loop would let it undo an "active" or "name" read
    // earlier.
    if (auto it = json.find("template"); it != json.end()) {
        if (!StartFromTemplate(*it, JsonPath(path, "template"), out)) {
            return false;
        }
    }
    for (const auto& [key, value] : json.items()) {
        if (_tooDeep) {
            break;
        }
        const std::string at = JsonPath(path, key);
        if (key == "template") {
            continue;
        } else if (key == "name") {
            ReadPlain(value, at, *_context, out.Name);
        } else if (key == "active") {
            ReadPlain(value, at, *_context, out.Active);
        } else if (key == "layer") {
            ReadLayer(value, at, out);
        } else if (key == "transform") {
            ReadTransform(value, at, out);
        } else if (key == "components") {
            ReadComponents(value, at, out);
        } else if (key == "children") {
            if (!value.is_array()) {
                _context->Error(at, fmt::format("wrong value type: expected an array, got {}", Describe(value)));
                continue;
            }
            for (std::size_t i = 0; i < value.size() && !_tooDeep; ++i) {
                ObjectPlan child;
                if (ReadObject(value[i], JsonPath(at, i), depth + 1, child)) {
                    out.Children.push_back(std::move(child));
                }
            }
        } else {
            _context->Error(at, fmt::format("unknown key \"{}\"", key));
        }
    }
    return true;
}

// Loads the named template and uses its root as the starting state of `out`. Any failure drops the
// whole object rather than leaving an instance without its template's content.
bool PlanReader::StartFromTemplate(const Json& name, const std::string& path, ObjectPlan& out)
{
    if (!name.is_string()) {
        _context->Error(
            path, fmt::format("wrong value type: expected a template path, got {}; object skipped", Describe(name)));
        return false;
    }
    const auto& written = name.get_ref<const std::string&>();
    const std::optional<std::string> canonical = Content::Normalize(written);
    if (!canonical) {
        _context->Error(path, fmt::format("\"{}\" is not a path inside the content folder; object skipped", written));
        return false;
    }
    const detail::LoadResult loaded = detail::LoadEntry(*canonical, /*asTemplate=*/true);
    // Tested before the missing instance, so that a template reached again while still being read
    // is reported as a cycle, with the chain of files, and not as a failed load.
    if (loaded.Loading) {
        _context->Error(path, fmt::format("template cycle: {}; object skipped", detail::LoadChain(*canonical)));
        return false;
    }
    if (!loaded.Instance) {
        if (!loaded.Reported) {
            _context->Error(
                path, fmt::format("template \"{}\" could not be loaded ({}); object skipped", written, loaded.Error));
        }
        return false;
    }
    const auto* nested = dynamic_cast<const Template*>(loaded.Instance.get());
    // The database holds other kinds of asset too, so the entry found may not be a template.
    if (nested == nullptr || !nested->_plan) {
        _context->Error(path, fmt::format("\"{}\" is not a template; object skipped", written));
        return false;
    }
    const ObjectPlan& plan = *nested->_plan;
    // Only the root's plain values are copied, since the instance's keys may override them.
    // Components and children stay in the shared plan, which `Nested` keeps alive, and nothing
    // here may change them, as other instances can use the same tree.
    out.Name = plan.Name;
    out.Active = plan.Active;
    out.Layer = plan.Layer;
    out.Position = plan.Position;
    out.Euler = plan.Euler;
    out.Scale = plan.Scale;
    out.Nested = nested->_plan;
    return true;
}

// Takes a layer name or a number from 0 to `Layers::Count - 1`. On an unknown name or a number out
// of range the layer stays as it was, either 0 or the template's.
void PlanReader::ReadLayer(const Json& json, const std::string& path, ObjectPlan& out)
{
    if (json.is_string()) {
        const auto& name = json.get_ref<const std::string&>();
        if (const int layer = Layers::NameToLayer(name); layer >= 0) {
            out.Layer = layer;
        } else {
            _context->Error(path, fmt::format("unknown layer \"{}\"", name));
        }
        return;
    }
    int layer = 0;
    if (!ReadPlain(json, path, *_context, layer)) {
        return;
    }
    if (layer < 0 || layer >= Layers::Count) {
        _context->Error(path, fmt::format("layer {} is outside 0 to {}", layer, Layers::Count - 1));
        return;
    }
    out.Layer = layer;
}

// Keys left out or wrongly typed keep their current value, so an instance can move a template by
// giving "position" alone and still have its rotation and scale.
void PlanReader::ReadTransform(const Json& json, const std::string& path, ObjectPlan& out)
{
    if (!json.is_object()) {
        _context->Error(path, fmt::format("wrong value type: expected an object, got {}", Describe(json)));
        return;
    }
    for (const auto& [key, value] : json.items()) {
        const std::string at = JsonPath(path, key);
        if (key == "position") {
            ReadPlain(value, at, *_context, out.Position);
        } else if (key == "rotation") {
            ReadPlain(value, at, *_context, out.Euler);
        } else if (key == "scale") {
            ReadPlain(value, at, *_context, out.Scale);
        } else {
            _context->Error(at, fmt::format("unknown key \"{}\"", key));
        }
    }
}

// Appends to the instance's own components and never replaces those of its template. A bad entry
// is skipped by itself and the following ones are still read.
void PlanReader::ReadComponents(const Json& json, const std::string& path, ObjectPlan& out)
{
    if (!json.is_array()) {
        _context->Error(path, fmt::format("wrong value type: expected an array, got {}", Describe(json)));
        return;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        const Json& entry = json[i];
        const std::string at = JsonPath(path, i);
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
            _context->Error(at, "expected {\"type\": \"<component type>\", \"fields\": {...}}; skipped");
            continue;
        }
        const auto& typeName = entry["type"].get_ref<const std::string&>();
        // The type must be known before the other keys are looked at, because the "fields" check
        // depends on it.
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (type == nullptr || type->Category != TypeCategory::Component) {
            _context->Error(JsonPath(at, "type"),
                            fmt::format("{} \"{}\"; skipped",
                                        type == nullptr ? "unknown component type" : "not a component type", typeName));
            continue;
        }
        if (!type->CreateComponent) {
            _context->Error(JsonPath(at, "type"),
                            fmt::format("\"{}\" cannot be created (abstract); skipped", typeName));
            continue;
        }
        ComponentPlan component{type, true, {}};
        for (const auto& [key, value] : entry.items()) {
            if (key == "type") {
                continue;
            } else if (key == "enabled") {
                ReadPlain(value, JsonPath(at, key), *_context, component.Enabled);
            } else if (key == "fields") {
                detail::CheckFields(*type, value, JsonPath(at, key), *_context, component.Fields);
            } else {
                _context->Error(JsonPath(at, key), fmt::format("unknown key \"{}\"", key));
            }
        }
        // The component is kept even if some of its fields were refused; those errors have already
        // been logged.
        out.Components.push_back(std::move(component));
    }
}

// Replaces object paths with index lists, which stay valid if objects are later renamed. This is
// why an instance can override its template root's name without breaking references inside the
// template. The trees must not gain, lose or reorder objects afterwards, or the indices would
// point elsewhere.
void PlanReader::ResolveReferences(std::vector<ObjectPlan>& roots)
{
    const detail::RefResolver resolve = [&](const ValueType& type, const std::string& written, const std::string& at,
                                            Json& value) {
        // Set to null up front, so each early return below leaves an empty reference and no
        // unresolved path.
        value = nullptr;
        const std::vector<std::string_view> parts = SplitPath(written);
        std::vector<std::size_t> indices;
        const ObjectPlan* target = nullptr;
        // Matching uses final names, after any override. Among equal names the first one wins, and
        // the search does not come back to try a later one if the rest of the path fails.
        for (std::size_t i = 0; i < roots.size() && !parts.empty(); ++i) {
            if (roots[i].Name == parts[0]) {
                target = &roots[i];
                indices.push_back(i);
                break;
            }
        }
        for (std::size_t p = 1; p < parts.size() && target != nullptr; ++p) {
            const ObjectPlan* next = nullptr;
            // Children that came from a template are searched before those written here, so a path
            // can reach into an instance and the index matches the built object's child order.
            for (std::size_t c = 0; c < ChildPlanCount(*target); ++c) {
                if (ChildPlan(*target, c)->Name == parts[p]) {
                    next = ChildPlan(*target, c);
                    indices.push_back(c);
                    break;
                }
            }
            target = next;
        }
        if (target == nullptr) {
            _context->Error(at, fmt::format("reference to nothing: no object \"{}\" in this file", written));
            return;
        }
        if (type.Kind == ValueKind::ComponentRef) {
            bool found = false;
            // No component exists yet, so each planned type's prototype stands in for the cast
            // test. The visit cannot stop early; once `found` is set, the remaining components are
            // passed over without asking for their prototypes.
            detail::ForEachComponentPlan(*target, [&](const ComponentPlan& component) {
                const Component* prototype = found ? nullptr : component.Type->Prototype();
                found = found || (prototype != nullptr && type.AcceptsComponent(*prototype));
            });
            if (!found) {
                _context->Error(at, fmt::format("reference to nothing: \"{}\" has no {} component", written,
                                                TypeRegistry::NameOf(type.Type, "such")));
                return;
            }
        }
        // For "Door/Handle", with Door as the first root and Handle its third child, this stores
        // {"$ref": [0, 2]}. The nested braces make the library build an object with one key, not
        // an array.
        value = Json{{"$ref", indices}};
    };
    // Only what this file wrote: a template instance's own references were resolved in its file.
    const std::function<void(ObjectPlan&)> walk = [&](ObjectPlan& plan) {
        for (ComponentPlan& component : plan.Components) {
            for (detail::FieldPlan& field : component.Fields) {
                detail::ResolvePending(*field.Field->Type, field.Value, field.Path, resolve);
            }
        }
        // Descends through `Children` and not `Nested`, whose indices count from the template's
        // own root and would be wrong if resolved against this file's roots.
        for (ObjectPlan& child : plan.Children) {
            walk(child);
        }
    };
    for (ObjectPlan& root : roots) {
        walk(root);
    }
}

} // namespace eng
