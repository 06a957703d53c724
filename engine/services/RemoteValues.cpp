/*
 * Fills a key-to-value set from JSON text and answers typed reads from it. Parse picks the stored
 * kind from how each number, text or boolean is written, and the getters look the key up through
 * Find and convert only where their kind allows it. Neither side throws on a bad document or a
 * mismatched kind: Parse reports problems as text, and the getters fall back to the caller's
 * default.
 */
#include "engine/services/RemoteValues.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fmt/format.h>
#include <limits>

namespace eng {
namespace {

// A double converts to a whole number only when it is one and lies inside the target's range;
// the bounds are the powers of two that double represents exactly.
template <typename Int>
bool WholeNumber(double value, Int& out)
{
    // The minimum is a negative power of two and so exact as a double. The 64-bit maximum is not:
    // it would round up to 2^63, and a "<= maximum" test would then let 2^63 through.
    constexpr double Low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double High = -Low; // 2^31 or 2^63: the first value past the maximum
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    // For example 3.0 passes, while 3.5 fails the trunc test.
    if (!(value >= Low && value < High) || std::trunc(value) != value) {
        return false;
    }
    // The range test has to come first, as casting a double outside the target's range is
    // undefined.
    out = static_cast<Int>(value);
    return true;
}

} // namespace

void RemoteValues::Set(std::string key, Value value)
{
    _values.insert_or_assign(std::move(key), std::move(value));
}

// The transparent hash and comparison let a string_view be looked up without building a
// std::string. The pointer refers into the map, so it must not be kept past a Clear.
const RemoteValues::Value* RemoteValues::Find(std::string_view key) const
{
    const auto found = _values.find(key);
    return found == _values.end() ? nullptr : &found->second;
}

float RemoteValues::GetFloat(std::string_view key, float defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        // Large whole numbers are rounded to the nearest float: 16777217 reads as 16777216.
        return static_cast<float>(*whole);
    }
    if (const auto* real = std::get_if<double>(value)) {
        return static_cast<float>(*real);
    }
    return defaultValue;
}

std::int32_t RemoteValues::GetInt(std::string_view key, std::int32_t defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        // Checked before narrowing, so 3000000000 gives the default instead of a wrapped number.
        if (*whole >= std::numeric_limits<std::int32_t>::min() && *whole <= std::numeric_limits<std::int32_t>::max()) {
            return static_cast<std::int32_t>(*whole);
        }
        return defaultValue;
    }
    std::int32_t converted = 0;
    // Lets a number written as 3.0, which Parse stores as a double, still answer 3.
    if (const auto* real = std::get_if<double>(value); real != nullptr && WholeNumber(*real, converted)) {
        return converted;
    }
    return defaultValue;
}

std::int64_t RemoteValues::GetLong(std::string_view key, std::int64_t defaultValue) const
{
    const Value* value = Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (const auto* whole = std::get_if<std::int64_t>(value)) {
        return *whole;
    }
    std::int64_t converted = 0;
    if (const auto* real = std::get_if<double>(value); real != nullptr && WholeNumber(*real, converted)) {
        return converted;
    }
    return defaultValue;
}

// Numbers are not taken as flags: a stored 1 gives the default, not true.
bool RemoteValues::GetBool(std::string_view key, bool defaultValue) const
{
    const Value* value = Find(key);
    const auto* flag = value != nullptr ? std::get_if<bool>(value) : nullptr;
    return flag != nullptr ? *flag : defaultValue;
}

// Returns a copy, so the result stays valid when the set changes later.
std::string RemoteValues::GetString(std::string_view key, std::string_view defaultValue) const
{
    const Value* value = Find(key);
    const auto* text = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return text != nullptr ? *text : std::string(defaultValue);
}

RemoteValues RemoteValues::Parse(std::string_view jsonText, std::vector<std::string>& problems)
{
    RemoteValues values;
    nlohmann::json root;
    try {
        // Parsed in full before anything is stored, so a syntax error halfway leaves the set
        // empty, not partly filled.
        root = nlohmann::json::parse(jsonText.begin(), jsonText.end());
    } catch (const nlohmann::json::exception& error) {
        // Not only syntax errors: a number too large for a double ("1e400") is refused as
        // out of range, and must not end the game either.
        problems.push_back(fmt::format("not valid JSON ({})", error.what()));
        return values;
    }
    if (!root.is_object()) {
        problems.push_back(fmt::format("expected a JSON object of keys and values, found {}", root.type_name()));
        return values;
    }
    for (const auto& [key, item] : root.items()) {
        if (item.is_boolean()) {
            values.Set(key, item.get<bool>());
        } else if (item.is_number_unsigned()) {
            // The parser marks whole numbers without a minus sign as unsigned, and
            // is_number_integer is true for them as well, so this branch must stand before that
            // one.
            const auto whole = item.get<std::uint64_t>();
            if (whole <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
                values.Set(key, static_cast<std::int64_t>(whole));
            } else {
                // Too large for int64, so kept as a double: 9223372036854775808 (2^63) still
                // answers GetFloat, while GetLong gives its default because WholeNumber refuses
                // 2^63.
                values.Set(key, static_cast<double>(whole));
            }
        } else if (item.is_number_integer()) {
            values.Set(key, item.get<std::int64_t>());
        } else if (item.is_number_float()) {
            values.Set(key, item.get<double>());
        } else if (item.is_string()) {
            values.Set(key, item.get<std::string>());
        } else {
            // Null, arrays and nested objects end here; the loop goes on, so one bad key does not
            // cost the others.
            problems.push_back(
                fmt::format("key \"{}\" skipped: {} is not a boolean, number or text", key, item.type_name()));
        }
    }
    return values;
}

} // namespace eng
