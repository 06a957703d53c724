/*
 * Registers the settings types for loading, then answers typed reads by key from two sources: the
 * authored local entries and an optional remote configuration. `PushLocalDefaults` has to run
 * before the reads, since it turns the authored list into the lookup they search and checks
 * numeric ranges on the way. A read finds its local entry and, unless that entry forbids
 * overrides, asks the remote configuration with the local value as fallback. Remote numbers then
 * pass through `Refuse`, which may bring back the local value; booleans and strings skip that
 * check.
 */
#include "settings/SettingsRemoteAdapter.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/IRemoteConfig.h"
#include "settings/GameSettings.h"
#include "settings/MonetizationSettings.h"
#include "settings/SettingsConst.h"
#include "settings/UISettings.h"
#include "utility/SceneExt.h"

#include <filesystem>
#include <optional>
#include <utility>

namespace sightrun {

const eng::AutoRegister SettingsRemoteAdapter::Registration([] {
    eng::RegisterEnum<SettingType>("SettingType", {{"Undefined", SettingType::Undefined},
                                                   {"Float", SettingType::Float},
                                                   {"Int", SettingType::Int},
                                                   {"Bool", SettingType::Bool},
                                                   {"Long", SettingType::Long},
                                                   {"String", SettingType::String}});
    eng::Register<LocalSettingsData>("LocalSettingsData")
        .Field("Id", &LocalSettingsData::Id)
        .Field("UseRemoteSettings", &LocalSettingsData::UseRemoteSettings)
        .Field("SettingType", &LocalSettingsData::SettingType)
        .Field("FloatValue", &LocalSettingsData::FloatValue)
        .Field("IntValue", &LocalSettingsData::IntValue)
        .Field("LongValue", &LocalSettingsData::LongValue)
        .Field("BoolValue", &LocalSettingsData::BoolValue)
        .Field("StringValue", &LocalSettingsData::StringValue);
    eng::Register<SettingsRemoteAdapter>("SettingsRemoteAdapter")
        .Field("localProperties", &SettingsRemoteAdapter::_localProperties);

    // Speeds in road units per second, durations in seconds: a runner that never moves, a knock-out
    // or god mode that never ends, or a time scale that stops the finish, are refused.
    constexpr eng::ValueRange Speed{1, 10000};
    constexpr eng::ValueRange Duration{0.01, 300};
    // `StopSpeed` is bound without a range: its default of 0 lies below the lower bound of
    // `Speed`, so sharing that range would refuse a runner that stops.
    eng::Register<PlayerParameters>("PlayerParameters")
        .Field("MoveSpeed", &PlayerParameters::MoveSpeed, Speed)
        .Field("StopSpeed", &PlayerParameters::StopSpeed)
        .Field("ChangeSpeedDuration", &PlayerParameters::ChangeSpeedDuration)
        .Field("FOV", &PlayerParameters::FOV);
    eng::Register<GodModeParameters>("GodModeParameters")
        .Field("MoveSpeed", &GodModeParameters::MoveSpeed, Speed)
        .Field("Duration", &GodModeParameters::Duration, Duration)
        .Field("DistanceToBegin", &GodModeParameters::DistanceToBegin)
        .Field("CoefToShowIndicator", &GodModeParameters::CoefToShowIndicator)
        .Field("FOV", &GodModeParameters::FOV);
    eng::Register<FailEffectParameters>("FailEffectParameters")
        .Field("Duration", &FailEffectParameters::Duration, Duration);
    // The upper bound is taken from the engine's own limit, so the accepted range follows it if
    // that limit changes.
    eng::Register<CompleteEffectParameters>("CompleteEffectParameters")
        .Field("SlowMoTimeScale", &CompleteEffectParameters::SlowMoTimeScale, {0.01, eng::Time::MaximumTimeScale()});
    eng::Register<CameraParameters>("CameraParameters")
        .Field("MinFOV", &CameraParameters::MinFOV)
        .Field("MaxFOV", &CameraParameters::MaxFOV)
        .Field("ChangeFOVDuration", &CameraParameters::ChangeFOVDuration);

    // The three groups name the adapter as their base, which is where `localProperties` is
    // registered; only this one adds fields of its own.
    eng::Register<GameSettings>("GameSettings")
        .Base<SettingsRemoteAdapter>()
        .Field("PlayerParameters", &GameSettings::PlayerParameters)
        .Field("GodModeParameters", &GameSettings::GodModeParameters)
        .Field("FailEffectParameters", &GameSettings::FailEffectParameters)
        .Field("CompleteEffectParameters", &GameSettings::CompleteEffectParameters)
        .Field("CameraParameters", &GameSettings::CameraParameters);
    eng::Register<UISettings>("UISettings").Base<SettingsRemoteAdapter>();
    eng::Register<MonetizationSettings>("MonetizationSettings").Base<SettingsRemoteAdapter>();
});

namespace {

/// The authored value of the entry's declared type as a number, with its field's name; none for
/// types without a range (booleans, texts).
std::optional<std::pair<double, const char*>> AuthoredNumber(const LocalSettingsData& entry)
{
    // The declared type alone picks the field: an entry declared Int yields `IntValue` even if
    // `FloatValue` is filled in too. An Undefined entry yields none, so its numbers go unchecked.
    switch (entry.SettingType) {
    case SettingType::Float: return std::pair{static_cast<double>(entry.FloatValue), "FloatValue"};
    case SettingType::Int: return std::pair{static_cast<double>(entry.IntValue), "IntValue"};
    case SettingType::Long: return std::pair{static_cast<double>(entry.LongValue), "LongValue"};
    default: return std::nullopt;
    }
}

/// The entry with its authored value set back to the default when it is outside the range.
LocalSettingsData InRange(const LocalSettingsData& entry, std::size_t index, const SettingsRemoteAdapter& group)
{
    const std::optional<eng::ValueRange> range = SettingsConst::RangeOf(entry.Id);
    const auto authored = AuthoredNumber(entry);
    // An entry passes untouched when its key has no range, when its type is not numeric, or when
    // its number fits.
    if (!range || !authored || range->Contains(authored->first)) {
        return entry;
    }
    // A fresh record supplies the replacement numbers, all 0. For example, an Int entry for
    // "Coins_Per_Level_Completion" with 200000 is outside 0 to 100000, so it is logged and kept
    // with `IntValue` 0.
    const LocalSettingsData defaults;
    std::filesystem::path file(group.Path());
    file.replace_extension(".json");
    eng::Log::Error("{}{}: /fields/localProperties/{}/{}: {} of {} is outside {}; the default is used",
                    SceneExt::AssetLogName(group), file.generic_string(), index, authored->second, authored->first,
                    entry.Id, range->Describe());
    // All three numeric fields are reset, not only the one checked; the key, the override
    // permission, the declared type, the boolean and the text survive.
    LocalSettingsData kept = entry;
    kept.FloatValue = defaults.FloatValue;
    kept.IntValue = defaults.IntValue;
    kept.LongValue = defaults.LongValue;
    return kept;
}

} // namespace

void SettingsRemoteAdapter::PushLocalDefaults()
{
    // Starting from empty lets this run again after the list changes. It also ends the life of
    // every pointer `FetchLocalData` gave out before.
    LocalLookup.clear();
    for (std::size_t i = 0; i < _localProperties.size(); ++i) {
        const LocalSettingsData& entry = _localProperties[i];
        // The first entry with a key wins. If entries 0 and 3 share one, entry 3 is dropped before
        // its range is looked at, so it causes only this warning.
        if (LocalLookup.contains(entry.Id)) {
            eng::Log::Warning("{}Contains duplicate of local settings. Id - {} Ignoring.",
                              SceneExt::AssetLogName(*this), entry.Id);
            continue;
        }
        // The lookup holds its own corrected copy, so a later edit of `_localProperties` has no
        // effect on reads until the lookup is rebuilt. The index is the position in the authored
        // list, which lets the error point at the exact entry.
        LocalLookup.emplace(entry.Id, InRange(entry, i, *this));
    }
}

// Chooses between the two sources for numeric reads. A key without a range takes any remote value.
// With "Shop_Ads_Reward" at 50 locally and 500000 remotely, the remote number is outside 0 to
// 100000, so 50 is returned. The local value is handed back without a check of its own.
template <typename T>
T SettingsRemoteAdapter::Refuse(std::string_view key, T remote, T local) const
{
    const std::optional<eng::ValueRange> range = SettingsConst::RangeOf(key);
    if (!range || range->Contains(static_cast<double>(remote))) {
        return remote;
    }
    // `emplace` reports true only for a key not yet in the set, so a setting read repeatedly warns
    // once; a different bad value for the same key later stays silent.
    if (_refusedKeys.emplace(key).second) {
        eng::Log::Warning("{}remote value {} of {} is outside {}; refused, the value stays {}",
                          SceneExt::AssetLogName(*this), remote, key, range->Describe(), local);
    }
    return local;
}

// Null means the key has no local entry, which is also the answer before the lookup is built. The
// pointer aims into the lookup, so use it at once and do not store it.
const LocalSettingsData* SettingsRemoteAdapter::FetchLocalData(std::string_view paramName) const
{
    const auto found = LocalLookup.find(paramName);
    return found == LocalLookup.end() ? nullptr : &found->second;
}

float SettingsRemoteAdapter::GetFloat(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    // An entry closed to overrides ends the read here, and the remote configuration is not asked.
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->FloatValue;
    }
    // A key with no local entry can still be served remotely; 0 is then the fallback, and the
    // result when no remote configuration is installed.
    const float fallback = entry != nullptr ? entry->FloatValue : 0.0f;
    return _remoteConfig != nullptr ? Refuse(parameterName, _remoteConfig->GetFloat(parameterName, fallback), fallback)
                                    : fallback;
}

// Follows the same path as `GetFloat` over `IntValue`. With "Rate_Us_Show_Each_X_Levels" authored
// as 3 and open to overrides, a remote 0 is below the minimum of 1, so the read gives 3.
std::int32_t SettingsRemoteAdapter::GetInt(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->IntValue;
    }
    const std::int32_t fallback = entry != nullptr ? entry->IntValue : 0;
    return _remoteConfig != nullptr ? Refuse(parameterName, _remoteConfig->GetInt(parameterName, fallback), fallback)
                                    : fallback;
}

std::int64_t SettingsRemoteAdapter::GetLong(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->LongValue;
    }
    const std::int64_t fallback = entry != nullptr ? entry->LongValue : 0;
    // Only the range comparison goes through double, which is exact for integers up to 2^53; the
    // value returned is still the original 64-bit integer.
    return _remoteConfig != nullptr ? Refuse(parameterName, _remoteConfig->GetLong(parameterName, fallback), fallback)
                                    : fallback;
}

bool SettingsRemoteAdapter::GetBool(std::string_view parameterName) const
{
    // Boolean reads ask the remote configuration even when the entry forbids overrides.
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    // A missing entry counts as false, and the remote configuration may still turn it to true.
    const bool fallback = entry != nullptr && entry->BoolValue;
    return _remoteConfig != nullptr ? _remoteConfig->GetBool(parameterName, fallback) : fallback;
}

std::string SettingsRemoteAdapter::GetString(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->StringValue;
    }
    // The view borrows the text held in the lookup, which avoids a copy before the remote call;
    // the caller receives a string of its own either way.
    const std::string_view fallback = entry != nullptr ? std::string_view(entry->StringValue) : std::string_view();
    return _remoteConfig != nullptr ? _remoteConfig->GetString(parameterName, fallback) : std::string(fallback);
}

// Only reports a mismatch: the entry stays as it is and the caller gets no result to branch on.
void SettingsRemoteAdapter::ValidateDataType(const LocalSettingsData& data, SettingType type) const
{
    if (data.SettingType != type) {
        eng::Log::Error("{}Data type mismatch. Expected type {} where's data with id - {} has {}",
                        SceneExt::AssetLogName(*this), SettingTypeName(type), data.Id,
                        SettingTypeName(data.SettingType));
    }
}

} // namespace sightrun
