#pragma once
// Compares two points coordinate by coordinate, for the tests of positions and scales.

#include "engine/math/Math.h"

#include <gtest/gtest.h>

#include <string>

namespace sightrun::test {

/// Each coordinate of `actual` within `tolerance` of `expected`'s; `what`, when given, names the
/// value in a failure.
inline void ExpectNear(const eng::Vec3& actual, const eng::Vec3& expected, float tolerance = 1e-4f,
                       const std::string& what = {})
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

} // namespace sightrun::test
