/*
 * Pins down the numeric conventions of the vector helpers with small cases that can be worked out
 * by hand. Results that may carry rounding errors are compared within a tolerance, fixed answers
 * such as those for empty lists exactly. The first test checks the host's own rotation sense and
 * its angle for a zero vector, which the helpers' expected signs and edge cases can be read
 * against. One test changes the process-wide ICU locale and restores it at the end.
 */
#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <cmath>
#include <vector>

#include "host/math/quat.h"
#include "lib/utility/general/vectors/vector3_extensions.h"
#include "lib/utility/general/vectors/vector4_extensions.h"
#include "lib/utility/general/vectors/vector_tools.h"

namespace V3 = Kovra::Extensions::Vector3Extensions;
namespace V4 = Kovra::Extensions::Vector4Extensions;
using host::Vec3;
using host::Vec4;

namespace {

// Compares component by component, so each may be off by the full tolerance. A failure is reported
// at the lines in here, not at the caller's.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorRules, HostQuaternionTurnsXTowardsYAboutZ) {
  ExpectNear(host::Quat::AngleAxis(90, {0, 0, 1}) * Vec3{1, 0, 0}, {0, 1, 0});
  EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::Zero(), Vec3::Up()), 90.0f);
}

TEST(Vector3Extensions, LengthLimits) {
  // The length of 5 is scaled down to 2, a factor of 0.4 that keeps the direction.
  ExpectNear(V3::Limit({3, 4, 0}, 2), {1.2f, 1.6f, 0});
  ExpectNear(V3::Limit({3, 4, 0}, 5), {3, 4, 0});
  // A zero vector has no direction to stretch along, so it stays zero even below the lower limit.
  ExpectNear(V3::LowerLimit({0, 0, 0}, 1), {0, 0, 0});
  ExpectNear(V3::LowerLimit({0.5f, 0, 0}, 1), {1, 0, 0});
  ExpectNear(V3::Clamp({0.1f, 0, 0}, 1, 2), {1, 0, 0});
  // A vector this short counts as zero, so it is not blown up to length 3.
  ExpectNear(V3::SetMag({0.000001f, 0, 0}, 3), {0, 0, 0});
  // The second triple acts as half the size: the box reaches from -1 to 1 on each axis.
  ExpectNear(V3::ClampToBounds({5, -5, 0.5f}, {{0, 0, 0}, {1, 1, 1}}), {1, -1, 0.5f});
}

TEST(Vector3Extensions, SignedAnglesAndHeadings) {
  // Swapping the two arguments flips the sign, so their order matters.
  EXPECT_FLOAT_EQ(V3::AngleBetterY({1, 0, 0}, {0, 0, 1}), -90.0f);
  EXPECT_FLOAT_EQ(V3::AngleBetterY({0, 0, 1}, {1, 0, 0}), 90.0f);
  EXPECT_FLOAT_EQ(V3::Heading2DXY({0, 1, 0}), std::atan2(1.0f, 0.0f));
}

TEST(Vector3Extensions, PathsAndExtremes) {
  // An empty list gives the value that any real vector would replace: the largest for a minimum,
  // the smallest for a maximum.
  EXPECT_EQ(V3::GetMin(std::vector<Vec3>{}), V3::MaxValue);
  EXPECT_EQ(V3::GetMax(std::vector<Vec3>{}), V3::MinValue);
  const std::vector<Vec3> path{{0, 0, 0}, {1, 0, 0}, {3, 0, 0}};
  // The points lie at lengths 0, 1 and 3 along the path. The answer is the first point at or
  // beyond the length, so 2 gives index 2; lengths outside the path give the first or last index.
  const std::pair<float, int> table[] = {{0, 0}, {1, 1}, {2, 2}, {100, 2}, {-5, 0}};
  for (auto [length, index] : table) EXPECT_EQ(V3::GetIndexToLength(path, length), index) << length;
  EXPECT_EQ(V3::GetIndexToLength(std::vector<Vec3>{}, 1), -1);
  EXPECT_EQ(V3::GetIndexToLength(std::vector<Vec3>{{1, 1, 1}}, 1), 0);
  EXPECT_FLOAT_EQ(V3::CalculateTotalLength(path), 3.0f);
  // Sums the squared segments, 1 + 4 = 5, which is not the square of the total length, 9.
  EXPECT_FLOAT_EQ(V3::CalculateTotalSqLength(path), 5.0f);
  ExpectNear(V3::GetMin(path), {0, 0, 0});
}

TEST(Vector3Extensions, SnappingAndNearestMultiples) {
  ExpectNear(V3::GetDeltaToNearest({0.3f, -0.3f, 1.5f}, 1), {-0.3f, 0.3f, 0.5f});
  // Ties go up on both sides of zero: 2.5 moves to 3 and -2.5 to -2, hence +0.5 each time.
  ExpectNear(V3::GetDeltaToNearest({2.5f, -2.5f, 0}, 1), {0.5f, 0.5f, 0});
  ExpectNear(V3::GetDeltaToNearest({-1, 0, 0}, 1), {0, 0, 0});
  // Only the direction snaps to a multiple of 90 degrees; the length, the square root of 1.04, is
  // kept.
  ExpectNear(V3::SnapTo({1, 0.2f, 0}, 90), {1.0198039f, 0, 0});
  ExpectNear(V3::SnapTo({0.1f, 1, 0}, 90), {0, 1.004988f, 0});
  ExpectNear(V3::SnapTo({0.1f, -1, 0}, 90), {0, -1.004988f, 0});
}

TEST(Vector3Extensions, MotionAndText) {
  ExpectNear(V3::DistanceToMove({0, 0, 0}, {10, 0, 0}, 2), {2, 0, 0});
  ExpectNear(V3::DistanceToMove({1, 1, 1}, {1, 1, 1}, 2), {0, 0, 0});
  // The decimal separator is the current locale's.
  const icu::Locale previous = icu::Locale::getDefault();
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale::setDefault(icu::Locale("en_US"), status);
  EXPECT_EQ(V3::ToStringBetter({1, 2.5f, -3}), "(1,2.5,-3)");
  EXPECT_EQ(V3::ToStringSimple({1, 2.5f, -3}), "1,2.5,-3");
  EXPECT_EQ(V4::ToStringBetter({1, 2, 3, 0.125f}), "(1,2,3,0.125)");
  icu::Locale::setDefault(icu::Locale("de_DE"), status);
  // With a German locale the comma both separates components and marks decimals, so this text
  // cannot be parsed back reliably.
  EXPECT_EQ(V3::ToStringBetter({1, 2.5f, -3}), "(1,2,5,-3)");
  EXPECT_EQ(V4::ToStringBetter({1e20f, 2, 3, 0.125f}), "(1e+20,2,3,0,125)");
  icu::Locale::setDefault(previous, status);
  // Only x is 0 / 0 here; one NaN component is enough.
  EXPECT_TRUE(V3::IsNAN(V3::Divide({0, 1, 1}, {0, 1, 1})));
  EXPECT_TRUE(V3::IsVector3ofVector4Zero({0, 0, 0, 7}));
  // The remainder keeps the sign of the value: -5.5 gives -1.5, not 0.5.
  ExpectNear(V3::Mod({-5.5f, 5.5f, 1}, {2, 2, 1}), {-1.5f, 1.5f, 0});
}

TEST(Vector3Extensions, SegmentQueries) {
  ExpectNear(V3::ClosestPointOnLineSegment({0, 0, 0}, {10, 0, 0}, {3, 5, 0}), {3, 0, 0});
  // The projection falls before the start, so the result is held at that end.
  ExpectNear(V3::ClosestPointOnLineSegment({0, 0, 0}, {10, 0, 0}, {-3, 5, 0}), {0, 0, 0});
  EXPECT_FLOAT_EQ(V3::SqDistLineSegment({0, 0, 0}, {10, 0, 0}, {3, 5, 0}), 25.0f);
  EXPECT_FLOAT_EQ(V3::DistLineSegment({0, 0, 0}, {10, 0, 0}, {13, 4, 0}), 5.0f);
  // The point is 5 away from the line and still counts, because only its place along the segment
  // matters.
  EXPECT_TRUE(V3::IsPointBetweenTwoPoints({1, 0, 5}, {0, 0, 0}, {2, 0, 0}, 0.001f));
  EXPECT_FALSE(V3::IsPointBetweenTwoPoints({3, 0, 0}, {0, 0, 0}, {2, 0, 0}, 0.001f));
}

TEST(Vector3Extensions, LineLineIntersectionCases) {
  // Starts at a value no case produces, so a result that was never written would show.
  Vec3 hit{9, 9, 9};
  for (bool ends : {true, false}) {
    // Each line is given as a start and a direction. The crossing lies at the very tip of the
    // second one and is accepted with either flag, so the flag concerns only the ends of the
    // first.
    EXPECT_TRUE(V3::LineLineIntersection(hit, {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {0, 1, 0}, 0.001f, ends));
    ExpectNear(hit, {1, 0, 0});
  }
  // The second line passes one unit above the first, so they never meet, and the output is reset
  // to zero.
  EXPECT_FALSE(V3::LineLineIntersection(hit, {0, 0, 0}, {2, 0, 0}, {1, -1, 1}, {0, 1, 0}, 0.001f, true));
  ExpectNear(hit, {0, 0, 0});
  EXPECT_FALSE(V3::LineLineIntersection(hit, {0, 0, 0}, {2, 0, 0}, {1, -1, 0}, {1, 0, 0}, 0.001f, true));
  // The crossing is the start of the first segment, which counts only when ends are included.
  EXPECT_FALSE(V3::LineLineIntersection(hit, {0, 0, 0}, {2, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0.001f, false));
  EXPECT_TRUE(V3::LineLineIntersection(hit, {0, 0, 0}, {2, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0.001f, true));
}

TEST(Vector3Extensions, Trilateration) {
  Vec3 s1, s2;
  const float r = std::sqrt(3.0f);
  // By symmetry x = y = 1, and 1 + 1 + z * z = 3 leaves z = 1 or -1; the return value is the
  // number of solutions.
  EXPECT_EQ(V3::Trilateration({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, r, r, r, s1, s2), 2);
  ExpectNear(s1, {1, 1, 1});
  ExpectNear(s2, {1, 1, -1});
  EXPECT_EQ(V3::Trilateration({0, 0, 0}, {10, 0, 0}, {0, 2, 0}, 1, 1, 1, s1, s2), 0);
  ExpectNear(s1, {0, 0, 0});
  // Collinear centres and coincident first two centres leave no finite answer.
  EXPECT_EQ(V3::Trilateration({0, 0, 0}, {2, 0, 0}, {4, 0, 0}, r, r, r, s1, s2), 0);
  EXPECT_EQ(V3::Trilateration({0, 0, 0}, {0, 0, 0}, {0, 2, 0}, 1, 1, 1, s1, s2), 0);
  ExpectNear(s2, {0, 0, 0});
}

TEST(Vector3Extensions, RotationsReturnTheTurnedVector) {
  // These three take radians, here a quarter turn, while RotateAround below takes degrees.
  ExpectNear(V3::RotateZ({1, 0, 0}, 1.5707964f), {0, 1, 0});
  ExpectNear(V3::RotateY({0, 0, 1}, 1.5707964f), {1, 0, 0});
  ExpectNear(V3::RotateX({0, 1, 0}, 1.5707964f), {0, 0, 1});
  // The offset from the pivot, (1, 0, 0), turns to (0, 1, 0), and the pivot is added back.
  ExpectNear(V3::RotateAround({2, 0, 0}, {1, 0, 0}, {0, 0, 90}), {1, 1, 0});
}

TEST(Vector4Extensions, SharedOperationsCoverW) {
  EXPECT_FALSE(V4::Approximately({1, 2, 3, 4}, {1, 2, 3, 4.01f}));
  EXPECT_EQ(V4::GetMin(std::vector<Vec4>{}), V4::MaxValue);
  const Vec4 limited = V4::Limit({0, 0, 0, 10}, 2);
  EXPECT_FLOAT_EQ(limited.w, 2.0f);
  EXPECT_FLOAT_EQ(V4::GetDeltaToNearest({0, 0, 0, 2.5f}, 1).w, 0.5f);
  // The two points differ only in w, so the path has length 1 and a request for 5 gives the last
  // index.
  EXPECT_EQ(V4::GetIndexToLength(std::vector<Vec4>{{0, 0, 0, 0}, {0, 0, 0, 1}}, 5), 1);
}

TEST(VectorTools, RotateByDegrees) {
  // Takes degrees, and a positive angle turns x towards y, as the host's quaternion does about z.
  const host::Vec2 turned = Kovra::Extensions::VectorTools::Rotate({1, 0}, 90);
  EXPECT_NEAR(turned.x, 0.0f, 1e-5f);
  EXPECT_NEAR(turned.y, 1.0f, 1e-5f);
}

}  // namespace
