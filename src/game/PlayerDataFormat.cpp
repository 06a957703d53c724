#include "game/PlayerDataFormat.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <utility>

namespace sightrun {
namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

OrderedJson StringArray(const std::vector<std::string>& values)
{
    OrderedJson array = OrderedJson::array();
    for (const std::string& value : values) {
        array.push_back(value);
    }
    return array;
}

/// Reads the known keys of one JSON object into fields; a value it cannot use leaves the field
/// as it was and adds a line naming the key to `problems`.
class FieldReader {
public:
    FieldReader(const Json& object, std::vector<std::string>& problems, std::string prefix = {})
        : _object(object), _problems(problems), _prefix(std::move(prefix))
    {}

    void Int(const char* key, int& field)
    {
        if (const Json* value = Find(key)) {
            if (const std::optional<int> number = AsInt(*value)) {
                field = *number;
            } else {
                Problem(key, "is not a 32-bit integer", *value);
            }
        }
    }

    /// An int that is never negative: a negative stored value reads as 0.
    void Count(const char* key, int& field)
    {
        Int(key, field);
        if (field < 0) {
            _problems.push_back(fmt::format("{}\"{}\" is negative ({}); read as 0", _prefix, key, field));
            field = 0;
        }
    }

    void Bool(const char* key, bool& field)
    {
        if (const Json* value = Find(key)) {
            if (value->is_boolean()) {
                field = value->get<bool>();
            } else {
                Problem(key, "is not true or false", *value);
            }
        }
    }

    void String(const char* key, std::string& field)
    {
        if (const Json* value = Find(key)) {
            if (value->is_string()) {
                field = value->get<std::string>();
            } else {
                Problem(key, "is not a string", *value);
            }
        }
    }

    void StringList(const char* key, std::vector<std::string>& field)
    {
        const Json* value = FindArray(key);
        if (value == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < value->size(); ++i) {
            const Json& element = (*value)[i];
            if (element.is_string()) {
                field.push_back(element.get<std::string>());
            } else {
                Problem(fmt::format("{}[{}]", key, i).c_str(), "is not a string; skipped", element);
            }
        }
    }

    void AdsList(const char* key, std::vector<AdsToIdCount>& field)
    {
        const Json* value = FindArray(key);
        if (value == nullptr) {
            return;
        }
        for (std::size_t i = 0; i < value->size(); ++i) {
            const Json& element = (*value)[i];
            const std::string name = fmt::format("{}[{}]", key, i);
            if (!element.is_object()) {
                Problem(name.c_str(), "is not an object; skipped", element);
                continue;
            }
            // An entry is one fact (so many videos for this id): half of it is no entry.
            std::vector<std::string> entryProblems;
            AdsToIdCount entry;
            FieldReader entryReader(element, entryProblems, fmt::format("{}{}.", _prefix, name));
            entryReader.String("Id", entry.Id);
            entryReader.Int("WatchedCount", entry.WatchedCount);
            if (!entryProblems.empty()) {
                for (std::string& problem : entryProblems) {
                    _problems.push_back(std::move(problem) + "; the entry is skipped");
                }
                continue;
            }
            field.push_back(std::move(entry));
        }
    }

private:
    static std::optional<int> AsInt(const Json& value)
    {
        if (value.is_number_unsigned()) {
            const auto number = value.get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                return static_cast<int>(number);
            }
        } else if (value.is_number_integer()) {
            const auto number = value.get<std::int64_t>();
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                return static_cast<int>(number);
            }
        }
        return std::nullopt;
    }

    /// The value under `key`; null when absent or JSON null, which both mean "keep the default".
    const Json* Find(const char* key) const
    {
        const auto it = _object.find(key);
        if (it == _object.end() || it->is_null()) {
            return nullptr;
        }
        return &*it;
    }

    const Json* FindArray(const char* key)
    {
        const Json* value = Find(key);
        if (value != nullptr && !value->is_array()) {
            Problem(key, "is not an array", *value);
            return nullptr;
        }
        return value;
    }

    void Problem(const char* key, const char* what, const Json& value)
    {
        // The value is shown short: a stored text may hold anything, of any length.
        std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
        if (shown.size() > 40) {
            shown = shown.substr(0, 37) + "...";
        }
        _problems.push_back(fmt::format("{}\"{}\" {} ({})", _prefix, key, what, shown));
    }

    const Json& _object;
    std::vector<std::string>& _problems;
    std::string _prefix; ///< names the entry whose keys are read, for lines about them
};

} // namespace

std::string PlayerDataFormat::Write(const PlayerData& data)
{
    OrderedJson ads = OrderedJson::array();
    for (const AdsToIdCount& entry : data.CharacterAdsWatched) {
        OrderedJson item = OrderedJson::object();
        item["Id"] = entry.Id;
        item["WatchedCount"] = entry.WatchedCount;
        ads.push_back(std::move(item));
    }

    OrderedJson json = OrderedJson::object();
    json["Coins"] = data.Coins;
    json["CurrentLevel"] = data.CurrentLevel;
    json["CurrentCharacterId"] = data.CurrentCharacterId;
    json["AudioEnabled"] = data.AudioEnabled;
    json["AdsAllowed"] = data.AdsAllowed;
    json["AnalyticsAllowed"] = data.AnalyticsAllowed;
    json["GDPRShown"] = data.GDPRShown;
    json["SessionCount"] = data.SessionCount;
    json["FirstRateUsShown"] = data.FirstRateUsShown;
    json["RateUsPerformed"] = data.RateUsPerformed;
    json["RateUsCounter"] = data.RateUsCounter;
    json["HasNewShopItems"] = data.HasNewShopItems;
    json["UnlockedAchievements"] = StringArray(data.UnlockedAchievements);
    json["NewAchievements"] = StringArray(data.NewAchievements);
    json["UnlockedCharacters"] = StringArray(data.UnlockedCharacters);
    json["CharacterAdsWatched"] = std::move(ads);
    // Ids come from content and are valid UTF-8; replacing a stray byte keeps a save from throwing.
    return json.dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

std::optional<PlayerData> PlayerDataFormat::Read(std::string_view text, std::vector<std::string>& problems)
{
    Json json;
    // The JSON library reports a broken text only by throwing; the throw ends here, where the
    // stored text enters the game, and becomes the "no record" answer with its reason.
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        problems.push_back(fmt::format("not valid JSON (at byte {})", e.byte));
        return std::nullopt;
    } catch (const Json::exception& e) {
        // A number beyond a double's range (1e400) is refused with an out-of-range error instead.
        problems.push_back(fmt::format("not valid JSON ({})", e.what()));
        return std::nullopt;
    }
    if (!json.is_object()) {
        problems.emplace_back(json.is_null() ? "it holds no record" : "not a JSON object");
        return std::nullopt;
    }

    PlayerData data;
    FieldReader reader(json, problems);
    reader.Count("Coins", data.Coins);
    reader.Count("CurrentLevel", data.CurrentLevel);
    reader.String("CurrentCharacterId", data.CurrentCharacterId);
    reader.Bool("AudioEnabled", data.AudioEnabled);
    reader.Bool("AdsAllowed", data.AdsAllowed);
    reader.Bool("AnalyticsAllowed", data.AnalyticsAllowed);
    reader.Bool("GDPRShown", data.GDPRShown);
    reader.Int("SessionCount", data.SessionCount);
    reader.Bool("FirstRateUsShown", data.FirstRateUsShown);
    reader.Bool("RateUsPerformed", data.RateUsPerformed);
    reader.Int("RateUsCounter", data.RateUsCounter);
    reader.Bool("HasNewShopItems", data.HasNewShopItems);
    reader.StringList("UnlockedAchievements", data.UnlockedAchievements);
    reader.StringList("NewAchievements", data.NewAchievements);
    reader.StringList("UnlockedCharacters", data.UnlockedCharacters);
    reader.AdsList("CharacterAdsWatched", data.CharacterAdsWatched);
    return data;
}

} // namespace sightrun
