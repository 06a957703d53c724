/*
 * Checks the two ad identifiers by length and character set alone, so passing says nothing about
 * whether the ad network knows the value.
 */
#include "integration/AdsBuildSettings.h"

#include <algorithm>

namespace sightrun {

bool AdsBuildSettings::IsSdkKeyWellFormed(std::string_view key)
{
    constexpr std::size_t KeyLength = 86;
    // The length is tested first, which also turns down an empty key; `all_of` alone would accept
    // one.
    return key.size() == KeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '_';
           });
}

bool AdsBuildSettings::IsAdUnitIdWellFormed(std::string_view id)
{
    constexpr std::size_t IdLength = 16;
    return id.size() == IdLength && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9');
           });
}

} // namespace sightrun
