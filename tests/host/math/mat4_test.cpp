/*
 * Checks matrix building, inversion, layout and point transforms against results worked out
 * independently, through quaternions or by hand. Most checks allow a small error, since products
 * of rotations and scales round; the large placements need a wider tolerance than the default.
 */
#include "host/math/mat4.h"

#include <gtest/gtest.h>

#include "tests/host/math/math_matchers.h"

namespace host {
namespace {

using test::Near;

struct Placement {
  Vec3 translation;
  Vec3 eulerDegrees;
  Vec3 scale;
};

// Ranges from the identity to awkward cases: a large translation, a negative scale, and scales
// four orders of magnitude apart, which strain the inverse.
const Placement kPlacements[] = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {1, 1, 1}},
    {{-5, 0.5f, 12}, {30, 45, 60}, {2, 3, 0.5f}},
    {{100, -200, 300}, {350, 10, 200}, {-1, 1, 1}},  // a mirror
    {{0, 0, 0}, {89, 0, 0}, {0.01f, 100, 1}},
};

TEST(Mat4Test, TrsScalesThenRotatesThenTranslates) {
  const Vec3 point{1, 2, 3};
  for (const auto& p : kPlacements) {
    const Quat rotation = Quat::Euler(p.eulerDegrees);
    const Mat4 m = Mat4::TRS(p.translation, rotation, p.scale);
    const Vec3 expected = rotation * Vec3::Scale(point, p.scale) + p.translation;
    EXPECT_TRUE(Near(m.MultiplyPoint3x4(point), expected, 1e-3f));
    EXPECT_TRUE(Near(m.MultiplyPoint(point), expected, 1e-3f));
    // MultiplyVector treats its input as a direction, so the translation must not appear in the
    // result.
    EXPECT_TRUE(Near(m.MultiplyVector(point), rotation * Vec3::Scale(point, p.scale), 1e-3f));
    EXPECT_TRUE(Near(m.GetPosition(), p.translation));
    // Matrices apply from right to left, so the scale stands last in the product.
    EXPECT_TRUE(m == Mat4::Translate(p.translation) * Mat4::Rotate(rotation) * Mat4::Scale(p.scale));
  }
}

TEST(Mat4Test, InverseOfATrsRoundTrips) {
  const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-7, 0.25f, 40}};
  for (const auto& p : kPlacements) {
    const Mat4 m = Mat4::TRS(p.translation, Quat::Euler(p.eulerDegrees), p.scale);
    const Mat4 inverse = m.Inverse();
    for (const Vec3& point : points) {
      EXPECT_TRUE(Near(inverse.MultiplyPoint3x4(m.MultiplyPoint3x4(point)), point, 1e-3f));
    }
    // The points only test the affine part; the full product also checks the bottom row.
    const Mat4 product = m * inverse;
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) EXPECT_NEAR(product(row, col), row == col ? 1.0f : 0.0f, 1e-4f);
    }
  }
}

TEST(Mat4Test, InverseOfAGeneralMatrixAndOfASingularOne) {
  // Dense and not affine, so every cofactor term of the inverse counts.
  const Mat4 m = Mat4::FromColumns({2, 1, 1, 1}, {1, 3, 2, 1}, {0, 1, 4, 2}, {1, 2, 1, 5});
  // The inverse stands on the left here, while the TRS test has it on the right.
  const Mat4 product = m.Inverse() * m;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) EXPECT_NEAR(product(row, col), row == col ? 1.0f : 0.0f, 1e-5f);
  }
  EXPECT_FLOAT_EQ(Mat4::Scale({2, 3, 4}).Determinant(), 24.0f);
  // A zero scale on one axis makes the determinant 0; the inverse is then the zero matrix rather
  // than infinities.
  EXPECT_TRUE(Mat4::Scale({1, 0, 1}).Inverse() == Mat4::Zero());
}

TEST(Mat4Test, TransposeAndElementLayout) {
  const Mat4 t = Mat4::Translate({1, 2, 3});
  // Indices are (row, column) and points are column vectors, so a translation sits in column 3.
  EXPECT_EQ(t(0, 3), 1.0f);
  EXPECT_EQ(t(2, 3), 3.0f);
  const Mat4 transposed = t.Transpose();
  EXPECT_EQ(transposed(3, 0), 1.0f);
  EXPECT_EQ(transposed(3, 2), 3.0f);
  EXPECT_EQ(transposed(0, 3), 0.0f);
  EXPECT_TRUE(transposed.Transpose() == t);
  EXPECT_EQ(t.GetRow(0), (Vec4{1, 0, 0, 1}));
}

TEST(Mat4Test, MultiplyPointDividesByWButMultiplyPoint3x4DoesNot) {
  Mat4 m = Mat4::Identity();
  // With this entry at 2, w is 2 for each point: the full transform halves (2, 4, 6), the 3x4 one
  // leaves it alone.
  m(3, 3) = 2.0f;
  EXPECT_EQ(m.MultiplyPoint({2, 4, 6}), (Vec3{1, 2, 3}));
  EXPECT_EQ(m.MultiplyPoint3x4({2, 4, 6}), (Vec3{2, 4, 6}));
}

// The view looks down -z, so near -1 is the plane z = 1 and maps to -1, while far 100 is z = -100
// and maps to 1. The middle of the 1080 by 1920 area lands on 0, 0.
TEST(Mat4Test, OrthoMapsTheViewBoxOntoTheClipCube) {
  const Mat4 m = Mat4::Ortho(0, 1080, 0, 1920, -1, 100);
  EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, 1}), {-1, -1, -1}));
  EXPECT_TRUE(Near(m.MultiplyPoint({1080, 1920, -100}), {1, 1, 1}));
  EXPECT_TRUE(Near(m.MultiplyPoint({540, 960, 1}), {0, 0, -1}));
}

}  // namespace
}  // namespace host
