/*
 * Gives the plan reader a view of an object tree in which a template's children and the instance's
 * own form one numbered sequence, and holds the helpers behind its error lines. Reference paths
 * are stored as child indices, so counting and lookup must agree on that order.
 */
#include "engine/data/detail/Plan.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

namespace eng::detail {

std::size_t ChildPlanCount(const ObjectPlan& plan)
{
    return (plan.Nested ? ChildPlanCount(*plan.Nested) : 0) + plan.Children.size();
}

// The template's children take the lowest indices. With 3 from the template and 2 written here,
// index 4 becomes 1 and picks the second own child; index 5 becomes 2 and yields null.
const ObjectPlan* ChildPlan(const ObjectPlan& plan, std::size_t index)
{
    if (plan.Nested) {
        const std::size_t nested = ChildPlanCount(*plan.Nested);
        if (index < nested) {
            return ChildPlan(*plan.Nested, index);
        }
        index -= nested;
    }
    return index < plan.Children.size() ? &plan.Children[index] : nullptr;
}

void ReadContext::Error(std::string_view jsonPath, std::string_view reason)
{
    ++_errors;
    Log::Error("{}: {}: {}", _file, jsonPath.empty() ? "/" : jsonPath, reason);
}

std::string JsonPath(std::string_view path, std::string_view key)
{
    std::string result(path);
    result += '/';
    // Escaping each character once keeps added tildes from being escaped again: "a/b~c" becomes
    // "a~1b~0c".
    for (const char c : key) {
        if (c == '~') {
            result += "~0";
        } else if (c == '/') {
            result += "~1";
        } else {
            result += c;
        }
    }
    return result;
}

std::string JsonPath(std::string_view path, std::size_t index)
{
    return fmt::format("{}/{}", path, index);
}

std::string Describe(const Json& value)
{
    switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return fmt::format("the boolean {}", value.get<bool>());
    case Json::value_t::string: return fmt::format("the string {}", value.dump());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return fmt::format("the number {}", value.dump());
    case Json::value_t::array: return fmt::format("an array of {}", value.size());
    case Json::value_t::object: return "an object";
    default: return "an unusable value";
    }
}

} // namespace eng::detail
