#include "settings/SettingsRemoteAdapter.h"

#include "engine/core/Log.h"
#include "engine/data/TypeRegistry.h"
#include "engine/services/IRemoteConfig.h"
#include "settings/GameSettings.h"
#include "settings/MonetizationSettings.h"
#include "settings/UISettings.h"
#include "utility/SceneExt.h"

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

    eng::Register<PlayerParameters>("PlayerParameters")
        .Field("MoveSpeed", &PlayerParameters::MoveSpeed)
        .Field("StopSpeed", &PlayerParameters::StopSpeed)
        .Field("ChangeSpeedDuration", &PlayerParameters::ChangeSpeedDuration)
        .Field("FOV", &PlayerParameters::FOV);
    eng::Register<GodModeParameters>("GodModeParameters")
        .Field("MoveSpeed", &GodModeParameters::MoveSpeed)
        .Field("Duration", &GodModeParameters::Duration)
        .Field("DistanceToBegin", &GodModeParameters::DistanceToBegin)
        .Field("CoefToShowIndicator", &GodModeParameters::CoefToShowIndicator)
        .Field("FOV", &GodModeParameters::FOV);
    eng::Register<FailEffectParameters>("FailEffectParameters").Field("Duration", &FailEffectParameters::Duration);
    eng::Register<CompleteEffectParameters>("CompleteEffectParameters")
        .Field("SlowMoTimeScale", &CompleteEffectParameters::SlowMoTimeScale);
    eng::Register<CameraParameters>("CameraParameters")
        .Field("MinFOV", &CameraParameters::MinFOV)
        .Field("MaxFOV", &CameraParameters::MaxFOV)
        .Field("ChangeFOVDuration", &CameraParameters::ChangeFOVDuration);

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

void SettingsRemoteAdapter::PushLocalDefaults()
{
    LocalLookup.clear();
    for (const LocalSettingsData& entry : _localProperties) {
        if (!LocalLookup.try_emplace(entry.Id, entry).second) {
            eng::Log::Warning("{}Contains duplicate of local settings. Id - {} Ignoring.",
                              SceneExt::AssetLogName(*this), entry.Id);
        }
    }
}

const LocalSettingsData* SettingsRemoteAdapter::FetchLocalData(std::string_view paramName) const
{
    const auto found = LocalLookup.find(paramName);
    return found == LocalLookup.end() ? nullptr : &found->second;
}

float SettingsRemoteAdapter::GetFloat(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->FloatValue;
    }
    const float fallback = entry != nullptr ? entry->FloatValue : 0.0f;
    return _remoteConfig != nullptr ? _remoteConfig->GetFloat(parameterName, fallback) : fallback;
}

std::int32_t SettingsRemoteAdapter::GetInt(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->IntValue;
    }
    const std::int32_t fallback = entry != nullptr ? entry->IntValue : 0;
    return _remoteConfig != nullptr ? _remoteConfig->GetInt(parameterName, fallback) : fallback;
}

std::int64_t SettingsRemoteAdapter::GetLong(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->LongValue;
    }
    const std::int64_t fallback = entry != nullptr ? entry->LongValue : 0;
    return _remoteConfig != nullptr ? _remoteConfig->GetLong(parameterName, fallback) : fallback;
}

bool SettingsRemoteAdapter::GetBool(std::string_view parameterName) const
{
    // Boolean reads ask the remote configuration even when the entry forbids overrides.
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    const bool fallback = entry != nullptr && entry->BoolValue;
    return _remoteConfig != nullptr ? _remoteConfig->GetBool(parameterName, fallback) : fallback;
}

std::string SettingsRemoteAdapter::GetString(std::string_view parameterName) const
{
    const LocalSettingsData* entry = FetchLocalData(parameterName);
    if (entry != nullptr && !entry->UseRemoteSettings) {
        return entry->StringValue;
    }
    const std::string_view fallback = entry != nullptr ? std::string_view(entry->StringValue) : std::string_view();
    return _remoteConfig != nullptr ? _remoteConfig->GetString(parameterName, fallback) : std::string(fallback);
}

void SettingsRemoteAdapter::ValidateDataType(const LocalSettingsData& data, SettingType type) const
{
    if (data.SettingType != type) {
        eng::Log::Error("{}Data type mismatch. Expected type {} where's data with id - {} has {}",
                        SceneExt::AssetLogName(*this), SettingTypeName(type), data.Id,
                        SettingTypeName(data.SettingType));
    }
}

} // namespace sightrun
