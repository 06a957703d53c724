#pragma once
// The remote configuration service as the game sees it: for a key and a default it answers the
// configured value of that key, or the default when the service holds none of that type. Reads
// never block and never fetch; whatever fetching a service does happens on its own.

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;

    /// The configured number of `key` as a float, or `defaultValue`.
    virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
    /// The configured whole number of `key` when it fits 32 bits, or `defaultValue`.
    virtual std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const = 0;
    /// The configured whole number of `key` when it fits 64 bits, or `defaultValue`.
    virtual std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const = 0;
    /// The configured boolean of `key`, or `defaultValue`.
    virtual bool GetBool(std::string_view key, bool defaultValue) const = 0;
    /// The configured text of `key`, or `defaultValue`.
    virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
};

} // namespace eng
