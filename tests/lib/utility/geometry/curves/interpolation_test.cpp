/*
 * Checks the interpolation functions in their vector and double forms. Those taking four samples
 * run from the second to the third, with the outer two only shaping the curve. One test pins the
 * ends for every form, the other compares forms with each other and with values worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include "lib/utility/geometry/curves/interpolation.h"

namespace {

namespace I = Kovra::Pemdra::Interpolation;
using host::Vec3;

// Deliberately uneven points, so that mixing up two arguments changes the result.
const Vec3 v0{-1, 2, 0}, v1{0, 0, 0}, v2{4, 2, 1}, v3{6, -1, 3};

TEST(InterpolationTest, EveryFormMeetsItsEnds) {
  for (const float mu : {0.0f, 1.0f}) {
    const Vec3 want = mu == 0.0f ? v1 : v2;
    EXPECT_EQ(I::Linear(v1, v2, mu), want);
    EXPECT_EQ(I::Cosine(v1, v2, mu), want);
    EXPECT_EQ(I::Cubic(v0, v1, v2, v3, mu), want);
    EXPECT_EQ(I::Catmull(v0, v1, v2, v3, mu), want);
    // A non-zero tension and bias must not move the ends, because they act only on the tangents.
    EXPECT_EQ(I::Hermite(v0, v1, v2, v3, mu, 0.3f, 0.2f), want);
    EXPECT_EQ(I::HermiteK(v0, v1, v2, v3, mu), want);
    const double y = mu == 0.0f ? 1.0 : 3.0;
    EXPECT_DOUBLE_EQ(I::Linear(1.0, 3.0, mu), y);
    EXPECT_NEAR(I::Cosine(1.0, 3.0, mu), y, 1e-12);
    EXPECT_DOUBLE_EQ(I::Cubic(0.0, 1.0, 3.0, 2.0, mu), y);
    EXPECT_DOUBLE_EQ(I::Catmull(0.0, 1.0, 3.0, 2.0, mu), y);
    EXPECT_DOUBLE_EQ(I::Hermite(0.0, 1.0, 3.0, 2.0, mu, 0.5, 0.1), y);
  }
}

TEST(InterpolationTest, ShapesOfTheCurves) {
  EXPECT_EQ(I::Cosine(v1, v2, 0.5f), (v1 + v2) * 0.5f);
  // Tension 1 ignores the neighbours.
  EXPECT_EQ(I::Hermite({99, 99, 99}, v1, v2, {-99, 5, 0}, 0.3f, 1.0f, 0.4f), I::Hermite(v0, v1, v2, v3, 0.3f, 1.0f, 0.0f));
  EXPECT_EQ(I::Hermite(v0, v1, v2, v3, 0.4f, 0.0f, 0.0f), I::Catmull(v0, v1, v2, v3, 0.4f));
  EXPECT_NEAR(I::Hermite(0.0, 1.0, 3.0, 2.0, 0.4, 0.0, 0.0), I::Catmull(0.0, 1.0, 3.0, 2.0, 0.4), 1e-12);
  // Tangents at the ends: m0 = ((v1 − v0) + (v2 − v1))/2 for tension 0, bias 0.
  EXPECT_EQ(I::HermiteTangent(v0, v1, v2, v3, 0.0f, 0.0f, 0.0f), (v2 - v0) * 0.5f);
  EXPECT_EQ(I::HermiteTangent(v0, v1, v2, v3, 1.0f, 0.0f, 0.0f), (v3 - v1) * 0.5f);
  // HermiteK takes the outer arguments as the tangents themselves, not as neighbouring points, so
  // they come back unchanged at the two ends.
  EXPECT_EQ(I::HermiteKTangent({1, 2, 3}, v1, v2, {4, 5, 6}, 0.0f), (Vec3{1, 2, 3}));
  EXPECT_EQ(I::HermiteKTangent({1, 2, 3}, v1, v2, {4, 5, 6}, 1.0f), (Vec3{4, 5, 6}));
  // No clamping: mu = 2 on a straight line extrapolates.
  EXPECT_EQ(I::Linear(v1, v2, 2.0f), v2 * 2.0f);
  // a0 = 2, a1 = −3, a2 = 2, a3 = 0 for evenly spaced samples: −2 − 3 − 2 at mu = −1.
  EXPECT_EQ(I::Cubic(Vec3{-1, 0, 0}, Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}, -1.0f), (Vec3{-7, 0, 0}));
}

}  // namespace
