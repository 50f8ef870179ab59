/*
 * Pins numeric helpers to hand-worked values: rounding, interpolation, angles, triangle tests,
 * integer line walking, index folding and digit formatting. Many tests keep inputs and expected
 * results in a local table and compare them in one loop, streaming the input or a name so that a
 * failure points to its row. In the lerp and angle tables the helper calls run while the table is
 * built, before the first comparison. NaN, infinities, zero spans and int extremes have set
 * outcomes too. Only the turning test needs an engine, and no test leaves state for another.
 */
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "host/errors/exceptions.h"

#include "host/engine/engine.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "lib/utility/geometry/math/math_helperr.h"

namespace {

namespace MH = Kovra::Mathx::G654653::MathHelperr;
using host::Vec2;
using host::Vec3;

// Floor must go down for negatives too: -2.5 gives -3, where a plain cast would cut it to -2.
// Values beyond the int range stop at its end, so 1e10 gives 2147483647 from both functions.
TEST(MathHelperrTest, FloorAndCeilAreTrueForWholeNumbersAndFractions) {
  const struct {
    float x;
    int floor;
    int ceil;
  } cases[] = {{0.0f, 0, 0},   {-2.0f, -2, -2}, {3.0f, 3, 3},   {2.5f, 2, 3},
               {-2.5f, -3, -2}, {-0.1f, -1, 0},  {0.1f, 0, 1},   {1e10f, 2147483647, 2147483647}};
  for (const auto& c : cases) {
    EXPECT_EQ(MH::FloorToInt(c.x), c.floor) << c.x;
    EXPECT_EQ(MH::CeilToInt(c.x), c.ceil) << c.x;
  }
  // Casting NaN to int is undefined in C++, so the result 0 has to be settled before a cast.
  EXPECT_EQ(MH::FloorToInt(std::numeric_limits<float>::quiet_NaN()), 0);
}

TEST(MathHelperrTest, RoundingGoesAwayFromZero) {
  // RoundToInt sends halves outward, so 2.5 gives 3 and not the even 2. RoundAwayFromZero sends
  // any fraction outward, so 1.2 gives 2, while whole values stay.
  const struct {
    float v;
    int rounded;
    int awayFromZero;
  } cases[] = {{0.5f, 1, 1}, {-0.5f, -1, -1}, {2.5f, 3, 3}, {1.2f, 1, 2}, {-1.2f, -1, -2}, {3.0f, 3, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(MH::RoundToInt(c.v), c.rounded) << c.v;
    EXPECT_EQ(MH::Round(c.v), static_cast<float>(c.rounded)) << c.v;
    EXPECT_EQ(MH::RoundAwayFromZero(c.v), c.awayFromZero) << c.v;
  }
  // The second argument is the point to move away from: 1.2 lies below 2 and drops to 1, 2.2 lies
  // above it and rises to 3.
  EXPECT_EQ(MH::RoundAwayFromNumber(1.2f, 2.0f), 1);
  EXPECT_EQ(MH::RoundAwayFromNumber(2.2f, 2.0f), 3);
}

TEST(MathHelperrTest, SignsAndSignedExtremes) {
  EXPECT_EQ(MH::Sign(0.0f), 1);
  EXPECT_EQ(MH::Sign(-0.1f), -1);
  // Sign calls 0 positive, yet SignsMatch keeps 0 apart from 1, so it cannot be replaced by
  // comparing two Sign results.
  EXPECT_TRUE(MH::SignsMatch(0, 0));
  EXPECT_FALSE(MH::SignsMatch(0, 1));
  EXPECT_TRUE(MH::SignsMatch(-1, -3));
  // Magnitudes are compared without their signs, min(5, 2) = 2 and max(1, 2) = 2, and both results
  // carry the minus of the first argument.
  EXPECT_FLOAT_EQ(MH::MinSigned(-5, 2), -2);
  EXPECT_FLOAT_EQ(MH::MaxSigned(-1, 2), -2);
  EXPECT_TRUE(MH::FloatEquals(1.0f, 1.0f));
  EXPECT_FALSE(MH::FloatEquals(1.0f, std::nextafter(1.0f, 2.0f)));
  EXPECT_TRUE(MH::FloatEquals(1.0f, 1.05f, 0.1f));
}

TEST(MathHelperrTest, LerpsAndRangeMapping) {
  // The smooth rows follow 3t² − 2t³: t = 0.25 gives 0.15625, which SmoothLerp scales to 1.5625 on
  // 0..10, while SmoothStepUnclamped returns the bare fraction. A descending range clamps by
  // direction, not by size: 20 lies before the start of 10..0, so SuperLerp returns its first end.
  // A zero span would divide by zero; it counts as fraction 1 instead, which is why -5 on 3..3
  // maps to 200.
  const struct {
    const char* name;
    float got;
    float want;
  } cases[] = {
      {"lerp below", MH::Lerp(2, 4, -1), 2},
      {"lerp above", MH::Lerp(2, 4, 3), 4},
      {"lerp mid", MH::Lerp(2, 4, 0.5f), 3},
      {"lerp unclamped", MH::LerpUnclamped(2, 4, 2), 6},
      {"inverse ascending", MH::InverseLerp(0, 10, 2.5f), 0.25f},
      {"inverse descending above", MH::InverseLerp(10, 0, 12), 0},
      {"inverse descending below", MH::InverseLerp(10, 0, -1), 1},
      {"inverse descending mid", MH::InverseLerp(10, 0, 7.5f), 0.25f},
      {"smooth lerp", MH::SmoothLerp(0, 10, 0.25f), 1.5625f},
      {"smooth step", MH::SmoothStep(0, 10, 5), 5},
      {"smooth step below", MH::SmoothStep(2, 10, 1), 2},
      {"smooth unclamped", MH::SmoothStepUnclamped(0, 10, 2.5f), 0.15625f},
      {"super lerp clamps", MH::SuperLerp(0, 100, 10, 0, 20), 0},
      {"super lerp", MH::SuperLerp(0, 100, 0, 10, 5), 50},
      {"super unclamped", MH::SuperLerpUnclamped(0, 100, 0, 10, 20), 200},
      {"map", MH::MapValueOntoRange(5, 0, 10, 100, 200), 150},
      {"map below", MH::MapValueOntoRange(-5, 0, 10, 100, 200), 100},
      {"map zero span", MH::MapValueOntoRange(-5, 3, 3, 100, 200), 200},
      {"map unclamped zero span", MH::MapValueOntoRangeUnclamped(-5, 3, 3, 100, 200), 200},
      {"map unclamped", MH::MapValueOntoRangeUnclamped(20, 0, 10, 100, 200), 300},
      {"map smooth", MH::MapValueOntoRangeSmooth(2.5f, 0, 10, 0, 10), 1.5625f},
      {"fraction", MH::GetFraction(3, 2, 6), 0.25f},
      {"fraction zero span", MH::GetFraction(3, 2, 2), 1},
      {"barycentric", MH::Barycentric(1, 2, 5, 0.5f, 0.25f), 2.5f},
      {"catmull float mid", MH::CatmullRom(0, 0, 1, 1, 0.5f), 0.5f},
      {"catmull float end", MH::CatmullRom(0, 1, 2, 3, 1), 2},
      {"hermite start", MH::Hermite(1, 5, 3, 7, 0), 1},
      {"hermite end", MH::Hermite(1, 5, 3, 7, 1), 3},
      // 1 + 0.5·0 + (2 − 6 + 0 + 0)·0.125 + (6 − 3)·0.25
      {"hermite mid", MH::Hermite(1, 0, 3, 0, 0.5f), 2},
      {"double lerp", Kovra::Mathx::MathHelper::Lerp(1.0, 3.0, 0.25), 1.5f},
  };
  for (const auto& c : cases) EXPECT_FLOAT_EQ(c.got, c.want) << c.name;
  EXPECT_EQ(MH::Vector3Lerp({0, 0, 0}, {2, 4, 6}, 0.5f), (Vec3{1, 2, 3}));
  EXPECT_EQ(MH::Vector2Lerp({0, 0}, {2, 4}, 3), (Vec2{2, 4}));
  EXPECT_EQ(MH::CatmullRom(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}, Vec3{3, 0, 0}, 0.5f), (Vec3{1.5f, 0, 0}));
  // No channel moves more than 0.1, and none overshoots: the second needs only 0.05 and lands on
  // its target.
  EXPECT_TRUE(MH::MoveTowards(host::Color{0, 0, 0, 0}, host::Color{1, 0.05f, 1, 1}, 0.1f) ==
              (host::Color{0.1f, 0.05f, 0.1f, 0.1f}));
}

TEST(MathHelperrTest, AnglesAndHeadings) {
  // ModulateAngle returns a value from modulus − 360 up to but not including the modulus: with
  // 180, 360 becomes 0 and -180 stays. Area is the plain cross product, 1 for this right triangle,
  // not the halved 0.5.
  const struct {
    const char* name;
    float got;
    float want;
  } cases[] = {
      {"GetAngle(0,0)", MH::GetAngle(0, 0), -90},
      {"GetAngle(1,0)", MH::GetAngle(1, 0), 90},
      {"GetAngle(1,-1)", MH::GetAngle(1, -1), 135},
      {"modulate 360", MH::ModulateAngle(360, 180), 0},
      {"modulate -180", MH::ModulateAngle(-180, 180), -180},
      {"between points up", MH::AngleBetweenPoints({1, 1}, {1, 2}), 90},
      {"between points down", MH::AngleBetweenPoints({0, 0}, {0, -1}), 270},
      {"point to target", MH::AngleFromPointToTargetPos({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), 90},
      {"point to target behind", MH::AngleFromPointToTargetPos({0, 0, 0}, {-1, 0, 0}, {0, 0, 1}), -90},
      {"between vectors", MH::AngleDegreesBetweenVectors({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 90},
      {"cross xz", MH::CrossXZ({1, 0, 0}, {0, 0, 1}), 1},
      {"area ccw", MH::Area({0, 0, 0}, {1, 0, 0}, {0, 0, 1}), 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.name;
  // Parallel legs whose cosine rounds past 1 give (nearly) 0, not NaN.
  for (const float k : {0.3f, 0.7f, 1.1f, 3.3f}) {
    const float angle = MH::AngleDegreesBetweenVectors({0.1f, 0.1f, 0.1f}, {k, k, k}, {k * 2, k * 2, k * 2});
    // The arc cosine is steep near 1: a cosine one float step short of it, about 6e-8, already
    // means 0.02 degrees, so the tolerance is wider than in the table.
    EXPECT_NEAR(angle, 0, 0.05f) << k;
  }
  EXPECT_TRUE(std::isnan(MH::AngleDegreesBetweenVectors({0, 0, 0}, {0, 0, 0}, {1, 0, 0})));
  EXPECT_TRUE(std::isnan(MH::ModulateAngle(-std::numeric_limits<float>::infinity(), 180)));
}

TEST(MathHelperrTest, ModulateAngleEndsForAnyModulus) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(std::isnan(MH::ModulateAngle(10, inf)));
  EXPECT_TRUE(std::isnan(MH::ModulateAngle(10, -inf)));
  // So far out that a turn does not change the float: it ends, on the nearest it can.
  EXPECT_NEAR(MH::ModulateAngle(0, 1e30f), 1e30f, 1e24f);
  EXPECT_NEAR(MH::ModulateAngle(0, -1e20f), -1e20f, 1e14f);
  // Far, but still where turns tell: the range is reached.
  const float far = MH::ModulateAngle(5, 1e9f);
  // Floats just below 1e9 are 64 apart, so a turn of 360 still changes the value and the half-open
  // range can be demanded.
  EXPECT_GE(far, 1e9f - 360);
  EXPECT_LT(far, 1e9f);
  EXPECT_FLOAT_EQ(MH::ModulateAngle(100005, 180), -75);
}

TEST(MathHelperrTest, VectorHelpers) {
  // The normal has length 5 and must be normalised before reflecting; used as it is, it would give
  // y = 49 instead of 1.
  EXPECT_EQ(MH::Vector3Deflect({1, -1, 0}, {0, 5, 0}), (Vec3{1, 1, 0}));
  EXPECT_EQ(MH::SetVectorLength({0, 3, 4}, 10), (Vec3{0, 6, 8}));
  EXPECT_EQ(MH::SetVectorLength({0, 0, 0}, 10), Vec3::Zero());
  Vec3 self{1, 2, 3};
  MH::TakeXZ(self, {7, 8, 9});
  EXPECT_EQ(self, (Vec3{7, 2, 9}));
  EXPECT_EQ(MH::Perpendicular({1, 2}), (Vec2{2, -1}));
  // The middle point is 5 higher, but only x and z count.
  EXPECT_TRUE(MH::Collinear({0, 0, 0}, {1, 5, 1}, {2, 0, 2}));
  EXPECT_TRUE(MH::Collinear({0, 0, 0}, {1, 0, 1}, {2, 0, 2.001f}, 0.01f));
  EXPECT_EQ(MH::Abs(Vec2{-1, 2}), (Vec2{1, 2}));
  EXPECT_EQ(MH::Abs(-3), 3);
  // The magnitude of the smallest int is 2147483648, one more than an int can hold.
  EXPECT_THROW(MH::Abs(std::numeric_limits<int>::min()), System::OverflowException);
}

TEST(MathHelperrTest, TriangleTests) {
  const Vec3 A{0, 0, 0}, B{0, 0, 1}, C{1, 0, 0};
  const struct {
    Vec3 p;
    bool inside;
  } cases[] = {
      {{0.2f, 0, 0.2f}, true},   {{0.2f, 100, 0.2f}, true},  // y is ignored
      {{0.5f, 0, 0.5f}, false},                              // on BC
      {{0.0f, 0, 0.5f}, true},                               // on AB
      {{-0.1f, 0, 0.2f}, false}, {{2, 0, 2}, false}};
  for (const auto& c : cases) EXPECT_EQ(MH::IsPointInTriangle2D(c.p, A, B, C), c.inside) << c.p.x << "," << c.p.z;
  EXPECT_FALSE(MH::IsPointInTriangle2D({0, 0, 0}, A, A, A));

  // This test takes the triangle first and the point last, and unlike the one above it works in
  // all three dimensions: a point 0.5 off the plane is outside.
  EXPECT_TRUE(MH::PointInTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2f, 0.2f, 0}));
  EXPECT_FALSE(MH::PointInTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0.2f, 0.2f, 0.5f}));
  EXPECT_FALSE(MH::PointInTriangle({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}));
}

TEST(MathHelperrTest, BresenhamPoints) {
  using Points = std::vector<Vec2>;
  // Order is part of the result: points run upward along the longer axis, so a line given from 3
  // to 0 still starts at 0.
  const struct {
    int x0, y0, x1, y1;
    Points want;
  } cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {2, 2, 2, 2, {{2, 2}}},
      {3, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {0, 0, 1, 3, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
  };
  for (const auto& c : cases) EXPECT_EQ(MH::GetPointsOnLine(c.x0, c.y0, c.x1, c.y1), c.want);
  // Ends at the int limits: spans and steps past INT_MAX do not overflow.
  EXPECT_EQ(MH::GetPointsOnLine(INT_MAX, 1, INT_MAX - 3, 1).size(), 4u);
  EXPECT_EQ(MH::GetPointsOnLine(0, INT_MIN, 1, INT_MIN + 2).size(), 3u);
  // Both spans are 4294967295, too large for an int, and are refused instead of walked.
  EXPECT_THROW(MH::GetPointsOnLine(INT_MIN, 0, INT_MAX, 0), System::ArgumentOutOfRangeException);
  EXPECT_THROW(MH::GetPointsOnLine(0, INT_MAX, 0, INT_MIN), System::ArgumentOutOfRangeException);
}

TEST(MathHelperrTest, RotateTowardsPositionTurnsAtMostOneFrameStep) {
  host::Engine engine;
  engine.StepFrame(0.1f);
  host::Transform& transform = engine.GetScene().CreateObject("turret").GetTransform();
  // The target lies 90 degrees to the right; 100 degrees per second for a 0.1 s frame.
  const float error = MH::RotateTowardsPosition(transform, {5, 0, 0}, 100);
  // The returned angle is the one before the turn. The step is 100 · 0.1 = 10 degrees, so 80
  // remain when measured again below.
  EXPECT_NEAR(error, 90, 1e-3f);
  EXPECT_NEAR(transform.EulerAngles().y, 10, 1e-3f);
  EXPECT_NEAR(MH::AngleFromSourceToTargetPos(transform, 10, {5, 0, 0}), 80, 1e-3f);
}

TEST(MiscTest, IterateUpAndDownAndWrap) {
  // The ends are not repeated, so length 4 has period 2 · 3 = 6 and index 7 reads like index 1.
  const int want[] = {0, 1, 2, 3, 2, 1, 0, 1};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Kovra::Mathx::Misc::IterateUpAndDown(i, 4), want[i]) << i;
  // Length 1 would make that period 0, which cannot serve as a divisor.
  EXPECT_EQ(Kovra::Mathx::Misc::IterateUpAndDown(7, 1), 0);
  for (const int length : {0, -3, INT_MIN}) EXPECT_EQ(Kovra::Mathx::Misc::IterateUpAndDown(INT_MIN, length), 0);
  EXPECT_EQ(Kovra::Mathx::Misc::Wrap(11, 0, 10), 0);
  EXPECT_EQ(Kovra::Mathx::Misc::Wrap(-1, 0, 10), 10);
  EXPECT_EQ(Kovra::Mathx::Misc::Wrap(5, 0, 10), 5);
}

TEST(FormattingTest, SignificantDigits) {
  using Kovra::Mathx::Formatting::FormatToSignificantDigits;
  // Zero digits round to the next power of ten: 2.5 falls to 0 and 7.5 rises to 10. Halves go
  // outward, so 125 gives 130, and a negative value that rounds to zero loses its minus.
  const struct {
    float value;
    int digits;
    std::string want;
  } cases[] = {{4567.0f, 2, "4600"},  {-0.3f, 0, "0"},  {0.012345f, 2, "0.012"}, {0.0f, 3, "0"},     {-4567.0f, 3, "-4570"},
               {9.99f, 2, "10"},      {2.5f, 0, "0"}, {7.5f, 0, "10"},         {125.0f, 2, "130"}, {1.0f, 40, "1"},
               {std::numeric_limits<float>::infinity(), 2, "Infinity"}};
  for (const auto& c : cases) EXPECT_EQ(FormatToSignificantDigits(c.value, c.digits), c.want) << c.value;
}

}  // namespace
