#include "utility/StringCache.h"

#include <charconv>

namespace sightrun {

std::unordered_map<std::int64_t, std::string>& StringCache::Cache()
{
    // Never destroyed: texts may be asked for while static objects are torn down at exit.
    static auto& cache = *new std::unordered_map<std::int64_t, std::string>();
    return cache;
}

const std::string& StringCache::CachedString(bool value)
{
    static const std::string trueText = "true";
    static const std::string falseText = "false";
    return value ? trueText : falseText;
}

const std::string& StringCache::GetString(std::int64_t value)
{
    auto& cache = Cache();
    const auto found = cache.find(value);
    if (found != cache.end()) {
        return found->second;
    }
    char digits[24];
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    return cache.emplace(value, std::string(digits, written.ptr)).first->second;
}

void StringCache::PurgeCache()
{
    Cache().clear();
}

std::int32_t StringCache::CalculateMemory()
{
    std::size_t bytes = 0;
    for (const auto& [value, text] : Cache()) {
        // Digits and the minus sign are single UTF-16 units.
        bytes += 4 + 2 * text.size();
    }
    return static_cast<std::int32_t>(bytes);
}

std::size_t StringCache::Count()
{
    return Cache().size();
}

} // namespace sightrun
