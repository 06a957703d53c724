#pragma once
// Number texts made once and reused, so that counters and analytics do not format a new string
// for every number they show or send. Main thread only.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace sightrun {

class StringCache {
public:
    StringCache() = delete;

    /// The decimal text of `value` ("-7"), the same string object every time until `PurgeCache`.
    static const std::string& CachedString(std::int32_t value) { return GetString(value); }
    static const std::string& CachedString(std::int64_t value) { return GetString(value); }
    /// "true" or "false".
    static const std::string& CachedString(bool value);
    /// The common lookup: the cached text of `value`, made and stored on its first request.
    static const std::string& GetString(std::int64_t value);

    /// Empties the cache. Texts handed out before stay valid only as copies: references to them
    /// dangle from here on.
    static void PurgeCache();
    /// A rough size in bytes: 4 per entry plus two bytes per character of every cached text.
    static std::int32_t CalculateMemory();
    /// The number of cached texts.
    static std::size_t Count();

private:
    static std::unordered_map<std::int64_t, std::string>& Cache();
};

} // namespace sightrun
