#pragma once
// A chosen minimum and maximum, together with the bounds content may choose them within. Plain
// records: the game reads `MinValue` and `MaxValue`; nothing checks them against the bounds.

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

    /// The bounds within which content chooses the range.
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
