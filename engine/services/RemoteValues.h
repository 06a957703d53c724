#pragma once
// A flat set of remote configuration values, key to one boolean, number or text, with the typed
// answers every remote configuration service gives. A value answers only reads of its own kind:
// numbers answer float reads, and int and long reads when they are whole and fit; booleans
// answer boolean reads; texts answer text reads. Any other read gets the caller's default.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

class RemoteValues {
public:
    using Value = std::variant<bool, std::int64_t, double, std::string>;

    /// Stores `value` under `key`, replacing an earlier one.
    void Set(std::string key, Value value);
    void Clear() { _values.clear(); }
    /// The number of keys held.
    std::size_t Count() const { return _values.size(); }

    /// Typed answers with the rules above; `defaultValue` when the key is absent or of another kind.
    float GetFloat(std::string_view key, float defaultValue) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    /// Reads a flat JSON object. Keys whose value is not a boolean, number or text are left out;
    /// each such key, or a text that is not a JSON object at all, adds one line to `problems`.
    /// A text that cannot be used gives an empty set.
    static RemoteValues Parse(std::string_view jsonText, std::vector<std::string>& problems);

private:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    const Value* Find(std::string_view key) const;

    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> _values;
};

} // namespace eng
