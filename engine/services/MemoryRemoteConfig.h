#pragma once
// A remote configuration whose values are set in code: the stand-in for tests and for runs that
// want fixed overrides. Values take effect at the next read.

#include "engine/services/RemoteValuesConfig.h"

#include <concepts>
#include <string>

namespace eng {

class MemoryRemoteConfig final : public RemoteValuesConfig {
public:
    /// Stores a value under `key`, replacing an earlier one of any kind.
    void Set(std::string key, bool value) { _values.Set(std::move(key), value); }
    void Set(std::string key, double value) { _values.Set(std::move(key), value); }
    void Set(std::string key, std::string value) { _values.Set(std::move(key), std::move(value)); }
    void Set(std::string key, const char* value) { _values.Set(std::move(key), std::string(value)); }
    template <std::integral Int>
    requires(!std::same_as<Int, bool>) void Set(std::string key, Int value)
    {
        _values.Set(std::move(key), static_cast<std::int64_t>(value));
    }
    /// Forgets every value: all reads answer their default again.
    void Clear() { _values.Clear(); }
};

} // namespace eng
