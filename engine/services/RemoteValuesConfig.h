#pragma once
// A remote configuration that answers from a set of `RemoteValues`; the concrete services differ
// only in how that set gets filled.

#include "engine/services/IRemoteConfig.h"
#include "engine/services/RemoteValues.h"

namespace eng {

class RemoteValuesConfig : public IRemoteConfig {
public:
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

protected:
    RemoteValues _values; ///< main thread only
};

} // namespace eng
