#pragma once
// The values a number may take, both ends included: declared once with a content field
// (`TypeBuilder::Field`) or a setting, and checked wherever such a value is read.

#include <fmt/format.h>

#include <string>

namespace eng {

struct ValueRange {
    double Min = 0.0;
    double Max = 0.0;

    /// False for NaN as for any value outside [Min, Max].
    constexpr bool Contains(double value) const { return value >= Min && value <= Max; }
    /// "the range 1 to 10000", for error lines.
    std::string Describe() const { return fmt::format("the range {} to {}", Min, Max); }
};

} // namespace eng
