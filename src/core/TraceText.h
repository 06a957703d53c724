#pragma once
// JSON text of signal payloads for the trace recorder: numbers as numbers, text as strings,
// records with an id as that id, other records as objects of their fields, pairs as two-element
// arrays, callbacks as null. Only called while a recorder is installed.

#include "core/NonAllocTuple.h"

#include <functional>
#include <string>
#include <string_view>

namespace eng {
class Camera;
class Transform;
} // namespace eng

namespace sightrun {

class AchievementData;
struct AdWatchedData;
class CharacterData;

std::string TraceText(bool value);
std::string TraceText(int value);
std::string TraceText(float value);
std::string TraceText(std::string_view value);
std::string TraceText(const CharacterData* character);
std::string TraceText(const AchievementData* achievement);
std::string TraceText(const AdWatchedData& ad);
std::string TraceText(const eng::Camera* camera);
std::string TraceText(const eng::Transform* transform);

template <typename R, typename... A>
std::string TraceText(const std::function<R(A...)>& /*callback*/)
{
    return "null";
}

inline std::string TraceText(const std::string& value)
{
    return TraceText(std::string_view(value));
}

template <typename T1, typename T2>
std::string TraceText(const NonAllocTuple<T1, T2>& pair)
{
    // Appended piece by piece: GCC 12 warns (wrongly) about overflow in a chain of temporaries.
    std::string text = "[";
    text += TraceText(pair.X1);
    text += ',';
    text += TraceText(pair.X2);
    text += ']';
    return text;
}

} // namespace sightrun
