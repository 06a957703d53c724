#pragma once
// Turns the JSON of a scene or template file into checked object plans: every component type,
// field and value checked, references resolved to the objects they name, template instances
// expanded (a template that contains itself is refused). Internal to engine/data.

#include "engine/data/detail/Plan.h"

#include <string>
#include <vector>

namespace eng {

class Template;

class PlanReader {
public:
    /// The deepest nesting of objects a file may hold: a root is at depth 1, its children at 2.
    /// Far beyond what scenes and templates need, and small enough that reading stays cheap
    /// (every object carries its JSON path) and building the tree stays within the stack.
    static constexpr int MaxObjectDepth = 64;

    explicit PlanReader(detail::ReadContext& context) : _context(&context) {}

    /// A scene file, {"objects": [...]}. False (with an error line) when the file is refused,
    /// as it is when objects nest deeper than `MaxObjectDepth`.
    bool ReadScene(const detail::Json& document, std::vector<detail::ObjectPlan>& roots);
    /// A template file: one object, which becomes `target`'s tree. False when it is refused
    /// (also for nesting deeper than `MaxObjectDepth`).
    bool ReadTemplate(const detail::Json& document, Template& target);

private:
    bool ReadObject(const detail::Json& json, const std::string& path, int depth, detail::ObjectPlan& out);
    bool StartFromTemplate(const detail::Json& name, const std::string& path, detail::ObjectPlan& out);
    void ReadTransform(const detail::Json& json, const std::string& path, detail::ObjectPlan& out);
    void ReadLayer(const detail::Json& json, const std::string& path, detail::ObjectPlan& out);
    void ReadComponents(const detail::Json& json, const std::string& path, detail::ObjectPlan& out);
    void ResolveReferences(std::vector<detail::ObjectPlan>& roots);

    detail::ReadContext* _context;
    // Set once an object nests too deep: the file is refused and nothing more is read.
    bool _tooDeep = false;
};

} // namespace eng
