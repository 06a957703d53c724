#pragma once
// A remote configuration whose values are set in code: the stand-in for tests and for runs that
// want fixed overrides. Values take effect at the next read.

#include "engine/services/IRemoteConfig.h"
#include "engine/services/RemoteValues.h"

#include <concepts>
#include <string>

namespace eng {

class MemoryRemoteConfig final : public IRemoteConfig {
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

    /// Reads follow `RemoteValues`' rules.
    float GetFloat(std::string_view key, float defaultValue) const override
    {
        return _values.GetFloat(key, defaultValue);
    }
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue) const override
    {
        return _values.GetInt(key, defaultValue);
    }
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue) const override
    {
        return _values.GetLong(key, defaultValue);
    }
    bool GetBool(std::string_view key, bool defaultValue) const override { return _values.GetBool(key, defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override
    {
        return _values.GetString(key, defaultValue);
    }

private:
    RemoteValues _values;
};

} // namespace eng
