/*
 * Gives the math tests readable failure output and comparisons that allow for rounding. The
 * PrintTo overloads stand in namespace host because GoogleTest finds them by argument-dependent
 * lookup through the types they print. The matchers return an AssertionResult, so they go inside
 * EXPECT_TRUE and bring their own message with both values.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "host/math/color.h"
#include "host/math/quat.h"
#include "host/math/scalar.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace host {

// Printers so that failures show values rather than bytes.
inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vec3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Quat q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
  *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace host

namespace host::test {

// The tolerance is absolute and applies to each component alone, so callers raise it for large
// coordinates. A NaN component fails, as its comparison is false.
inline ::testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  if (std::fabs(actual.x - expected.x) <= tolerance && std::fabs(actual.y - expected.y) <= tolerance &&
      std::fabs(actual.z - expected.z) <= tolerance) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                       << " of " << ::testing::PrintToString(expected);
}

// Euler triples equal up to whole turns (359.9999 matches 0).
inline ::testing::AssertionResult AnglesNear(Vec3 actual, Vec3 expected, float toleranceDegrees) {
  // DeltaAngle takes the short way round, so 359.9999 and 0 differ by about 0.0001 and not by
  // almost 360.
  if (std::fabs(Scalar::DeltaAngle(actual.x, expected.x)) <= toleranceDegrees &&
      std::fabs(Scalar::DeltaAngle(actual.y, expected.y)) <= toleranceDegrees &&
      std::fabs(Scalar::DeltaAngle(actual.z, expected.z)) <= toleranceDegrees) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " are not the angles "
                                       << ::testing::PrintToString(expected);
}

// Same rotation, component by component: q and -q count as equal. (Quat::Angle
// rounds differences below about 0.16 degrees to 0, too coarse for these checks.)
inline ::testing::AssertionResult SameRotation(Quat actual, Quat expected, float tolerance = 1e-5f) {
  // One sign has to fit all four components at once; matching some with plus and others with minus
  // would accept different rotations.
  auto within = [&](float sign) {
    return std::fabs(actual.x - sign * expected.x) <= tolerance &&
           std::fabs(actual.y - sign * expected.y) <= tolerance &&
           std::fabs(actual.z - sign * expected.z) <= tolerance && std::fabs(actual.w - sign * expected.w) <= tolerance;
  };
  if (within(1.0f) || within(-1.0f)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not the rotation "
                                       << ::testing::PrintToString(expected);
}

}  // namespace host::test
