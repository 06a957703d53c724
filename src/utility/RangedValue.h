#pragma once
// A chosen minimum and maximum, together with the bounds the configuration editor lets them
// take. Plain records: the game reads `MinValue` and `MaxValue`.

#include <cstdint>

namespace sightrun {

struct RangedValueRegistration;

template <typename T>
struct RangedValue {
    RangedValue() = default;
    RangedValue(T minValue, T maxValue, T rangeMin, T rangeMax)
        : MinValue(minValue), MaxValue(maxValue), _rangeMin(rangeMin), _rangeMax(rangeMax)
    {}

    /// The chosen range.
    T MinValue{};
    T MaxValue{};

    /// The bounds of the editor's slider.
    T RangeMin() const { return _rangeMin; }
    T RangeMax() const { return _rangeMax; }

private:
    friend struct RangedValueRegistration;

    T _rangeMin{};
    T _rangeMax{};
};

using RangedFloat = RangedValue<float>;
using RangedInt = RangedValue<std::int32_t>;

} // namespace sightrun
