#include "game/PlayerDataFormat.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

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

/// Reads the known keys of one JSON object into fields, remembering the first type mismatch.
class FieldReader {
public:
    FieldReader(const Json& object, std::string& error) : _object(object), _error(error) {}

    bool Failed() const { return _failed; }

    void Int(const char* key, int& field)
    {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (value->is_number_unsigned()) {
            const auto number = value->get<std::uint64_t>();
            if (number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                field = static_cast<int>(number);
                return;
            }
        } else if (value->is_number_integer()) {
            const auto number = value->get<std::int64_t>();
            if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
                field = static_cast<int>(number);
                return;
            }
        }
        Fail(key, "a 32-bit integer");
    }

    void Bool(const char* key, bool& field)
    {
        if (const Json* value = Find(key)) {
            if (value->is_boolean()) {
                field = value->get<bool>();
            } else {
                Fail(key, "true or false");
            }
        }
    }

    void String(const char* key, std::string& field)
    {
        if (const Json* value = Find(key)) {
            if (value->is_string()) {
                field = value->get<std::string>();
            } else {
                Fail(key, "a string");
            }
        }
    }

    void StringList(const char* key, std::vector<std::string>& field)
    {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            Fail(key, "an array of strings");
            return;
        }
        for (const Json& element : *value) {
            if (!element.is_string()) {
                Fail(key, "an array of strings");
                return;
            }
            field.push_back(element.get<std::string>());
        }
    }

    void AdsList(const char* key, std::vector<AdsToIdCount>& field)
    {
        const Json* value = Find(key);
        if (value == nullptr) {
            return;
        }
        if (!value->is_array()) {
            Fail(key, "an array of objects");
            return;
        }
        for (const Json& element : *value) {
            if (!element.is_object()) {
                Fail(key, "an array of objects");
                return;
            }
            AdsToIdCount entry;
            FieldReader entryReader(element, _error);
            entryReader.String("Id", entry.Id);
            entryReader.Int("WatchedCount", entry.WatchedCount);
            if (entryReader.Failed()) {
                _failed = true;
                return;
            }
            field.push_back(std::move(entry));
        }
    }

private:
    /// The value under `key`; null when absent or JSON null, which both mean "keep the default".
    const Json* Find(const char* key) const
    {
        if (_failed) {
            return nullptr;
        }
        const auto it = _object.find(key);
        if (it == _object.end() || it->is_null()) {
            return nullptr;
        }
        return &*it;
    }

    void Fail(const char* key, const char* expected)
    {
        _failed = true;
        _error = fmt::format("\"{}\" is not {}", key, expected);
    }

    const Json& _object;
    std::string& _error;
    bool _failed = false;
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

std::optional<PlayerData> PlayerDataFormat::Read(std::string_view text, std::string& error)
{
    Json json;
    // The JSON library reports a broken text only by throwing; the throw ends here, where the
    // stored text enters the game, and becomes the "no record" answer with its reason.
    try {
        json = Json::parse(text);
    } catch (const Json::parse_error& e) {
        error = fmt::format("not valid JSON (at byte {})", e.byte);
        return std::nullopt;
    } catch (const Json::exception& e) {
        // A number beyond a double's range (1e400) is refused with an out-of-range error instead.
        error = fmt::format("not valid JSON ({})", e.what());
        return std::nullopt;
    }
    if (!json.is_object()) {
        error = json.is_null() ? "it holds no record" : "not a JSON object";
        return std::nullopt;
    }

    PlayerData data;
    FieldReader reader(json, error);
    reader.Int("Coins", data.Coins);
    reader.Int("CurrentLevel", data.CurrentLevel);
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
    if (reader.Failed()) {
        return std::nullopt;
    }
    return data;
}

} // namespace sightrun
