#pragma once
// Base of the settings groups: a configuration asset holding authored key-value entries and
// answering typed reads by key. A read returns the remote configuration's value when the entry
// allows overrides and the service has one, and the local value otherwise; boolean reads always
// ask the service, with the local value as its default. Reads are not cached: each asks the
// service anew, so a caller that needs a stable value reads once and keeps the result.
// A number outside its setting's range (`SettingsConst::Ranges`) is never answered: an authored
// one is reported when the lookup is built and replaced by the entry's default, a remote one is
// refused with one warning per key and the local value answered instead. Main thread only.

#include "engine/data/Asset.h"
#include "settings/LocalSettingsData.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace eng {
class AutoRegister;
class IRemoteConfig;
} // namespace eng

namespace sightrun {

class SettingsRemoteAdapter : public eng::Asset {
public:
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    using Lookup = std::unordered_map<std::string, LocalSettingsData, KeyHash, std::equal_to<>>;

    SettingsRemoteAdapter() = default;
    ~SettingsRemoteAdapter() override = default;

    /// Rebuilds `LocalLookup` from the authored entries. The first entry of a key wins; each
    /// later one is skipped with a warning. A value outside its setting's range is reported
    /// with the asset's file and JSON path and looked up as the entry's default instead.
    virtual void PushLocalDefaults();

    /// The entry of `paramName` in `LocalLookup`, or null.
    const LocalSettingsData* FetchLocalData(std::string_view paramName) const;

    /// The remote value when the entry allows overrides (or there is no entry) and the service
    /// has one; else the entry's value of the read's type (0, or empty, without an entry).
    float GetFloat(std::string_view parameterName) const;
    std::int32_t GetInt(std::string_view parameterName) const;
    std::int64_t GetLong(std::string_view parameterName) const;
    /// The remote boolean with the entry's `BoolValue` (false without an entry) as default,
    /// whatever the entry's override flag says.
    bool GetBool(std::string_view parameterName) const;
    std::string GetString(std::string_view parameterName) const;

    /// Logs an error when `data` is declared with another type than `type`.
    void ValidateDataType(const LocalSettingsData& data, SettingType type) const;

    /// The authored entries, in asset order; `PushLocalDefaults` makes changes visible to reads.
    const std::vector<LocalSettingsData>& LocalProperties() const { return _localProperties; }
    void SetLocalProperties(std::vector<LocalSettingsData> properties) { _localProperties = std::move(properties); }

    /// Key to entry, built by `PushLocalDefaults`; empty before it has run.
    Lookup LocalLookup;

    /// The remote configuration every group asks; null means none (reads answer local values).
    /// The caller keeps the service alive while it is installed.
    static void SetRemoteConfig(eng::IRemoteConfig* service) { _remoteConfig = service; }
    static eng::IRemoteConfig* GetRemoteConfig() { return _remoteConfig; }

    /// Registers every settings type: the three groups, their entries and the parameter records.
    static const eng::AutoRegister Registration;

private:
    /// `remote` when it lies in `key`'s range, else `local` (warning once for the key).
    template <typename T>
    T Refuse(std::string_view key, T remote, T local) const;

    std::vector<LocalSettingsData> _localProperties;
    /// Keys whose remote value was refused and warned about.
    mutable std::unordered_set<std::string, KeyHash, std::equal_to<>> _refusedKeys;

    static inline eng::IRemoteConfig* _remoteConfig = nullptr;
};

} // namespace sightrun
