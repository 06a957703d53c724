#pragma once
// The tag carried by every control point of a road.

#include <cstdint>

namespace sightrun {

enum class ControlPointTypeEnum : std::int32_t { Default = 0, Start = 1, Finish = 2, Attraction = 3 };

} // namespace sightrun
