/*
 * Builds, inverts and applies 4x4 matrices. Points enter the matrix-vector product with w = 1, so
 * the fourth column moves them, and directions with w = 0, so it does not. The matrix product
 * reuses that same vector product column by column. Determinant and Inverse both start from one
 * set of double-precision minors and round to float only at the end.
 */
#include "host/math/mat4.h"

namespace host {

// Expects a unit quaternion, since nothing here normalises it. A quarter turn about y has y = w =
// 0.7071, so yy and wy are both 1 and the first column becomes (0, 0, -1).
Mat4 Mat4::Rotate(Quat q) {
  const float x2 = q.x * 2.0f, y2 = q.y * 2.0f, z2 = q.z * 2.0f;
  const float xx = q.x * x2, yy = q.y * y2, zz = q.z * z2;
  const float xy = q.x * y2, xz = q.x * z2, yz = q.y * z2;
  const float wx = q.w * x2, wy = q.w * y2, wz = q.w * z2;
  return FromColumns({1.0f - (yy + zz), xy + wz, xz - wy, 0.0f}, {xy - wz, 1.0f - (xx + zz), yz + wx, 0.0f},
                     {xz + wy, yz - wx, 1.0f - (xx + yy), 0.0f}, {0.0f, 0.0f, 0.0f, 1.0f});
}

Mat4 Mat4::TRS(Vec3 translation, Quat rotation, Vec3 scale) {
  // Scaling the columns of the rotation equals multiplying by a scale matrix on its right, which
  // is why scale acts before rotation.
  const Mat4 r = Rotate(rotation);
  return FromColumns(r.GetColumn(0) * scale.x, r.GetColumn(1) * scale.y, r.GetColumn(2) * scale.z,
                     Vec4::FromVec3(translation, 1.0f));
}

Mat4 Mat4::Ortho(float left, float right, float bottom, float top, float near, float far) {
  Mat4 m = Identity();
  m(0, 0) = 2.0f / (right - left);
  m(1, 1) = 2.0f / (top - bottom);
  // The bounds of each pair must differ, or the divisions fail. With near 1 and far 11 this is
  // -0.2 and the offset below is -1.2, so z = -1 maps to -1 and z = -11 to 1.
  m(2, 2) = -2.0f / (far - near);
  m(0, 3) = -(right + left) / (right - left);
  m(1, 3) = -(top + bottom) / (top - bottom);
  m(2, 3) = -(far + near) / (far - near);
  return m;
}

Mat4 Mat4::Transpose() const {
  Mat4 t;
  for (int row = 0; row < 4; ++row) t.SetColumn(row, GetRow(row));
  return t;
}

namespace {

// The 2x2 minors of the top two and bottom two rows, from which both the determinant
// and the adjugate follow (Laplace expansion by complementary minors). In double, so
// that inverting a placement and multiplying back stays within float rounding.
struct Minors {
  double s[6];  // rows 0-1, column pairs 01 02 03 12 13 23
  double c[6];  // rows 2-3, the same pairs
};

Minors ComputeMinors(const Mat4& m) {
  auto at = [&m](int r, int c) { return static_cast<double>(m(r, c)); };
  Minors n{};
  const int pairs[6][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 2}, {1, 3}, {2, 3}};
  for (int i = 0; i < 6; ++i) {
    const int a = pairs[i][0], b = pairs[i][1];
    n.s[i] = at(0, a) * at(1, b) - at(0, b) * at(1, a);
    n.c[i] = at(2, a) * at(3, b) - at(2, b) * at(3, a);
  }
  return n;
}

double DeterminantOf(const Minors& n) {
  // Each top minor meets the bottom minor of the other two columns, s[i] with c[5 - i]. The sign
  // is the parity of the column order: s[1] and c[4] give 0, 2, 1, 3, one swap, hence minus.
  return n.s[0] * n.c[5] - n.s[1] * n.c[4] + n.s[2] * n.c[3] + n.s[3] * n.c[2] - n.s[4] * n.c[1] + n.s[5] * n.c[0];
}

}  // namespace

float Mat4::Determinant() const { return static_cast<float>(DeterminantOf(ComputeMinors(*this))); }

Mat4 Mat4::Inverse() const {
  const Minors n = ComputeMinors(*this);
  const double det = DeterminantOf(n);
  // Tested in double, so a matrix whose Determinant() underflows to 0 as a float can still be
  // inverted.
  if (det == 0.0) return Zero();
  const double k = 1.0 / det;
  auto at = [this](int r, int c) { return static_cast<double>((*this)(r, c)); };
  const double* s = n.s;
  const double* c = n.c;
  // The adjugate, already transposed: the first two columns combine the bottom minors c with rows
  // 1 and 0, the last two the top minors s with rows 3 and 2.
  const double inv[4][4] = {
      {(at(1, 1) * c[5] - at(1, 2) * c[4] + at(1, 3) * c[3]), (-at(0, 1) * c[5] + at(0, 2) * c[4] - at(0, 3) * c[3]),
       (at(3, 1) * s[5] - at(3, 2) * s[4] + at(3, 3) * s[3]), (-at(2, 1) * s[5] + at(2, 2) * s[4] - at(2, 3) * s[3])},
      {(-at(1, 0) * c[5] + at(1, 2) * c[2] - at(1, 3) * c[1]), (at(0, 0) * c[5] - at(0, 2) * c[2] + at(0, 3) * c[1]),
       (-at(3, 0) * s[5] + at(3, 2) * s[2] - at(3, 3) * s[1]), (at(2, 0) * s[5] - at(2, 2) * s[2] + at(2, 3) * s[1])},
      {(at(1, 0) * c[4] - at(1, 1) * c[2] + at(1, 3) * c[0]), (-at(0, 0) * c[4] + at(0, 1) * c[2] - at(0, 3) * c[0]),
       (at(3, 0) * s[4] - at(3, 1) * s[2] + at(3, 3) * s[0]), (-at(2, 0) * s[4] + at(2, 1) * s[2] - at(2, 3) * s[0])},
      {(-at(1, 0) * c[3] + at(1, 1) * c[1] - at(1, 2) * c[0]), (at(0, 0) * c[3] - at(0, 1) * c[1] + at(0, 2) * c[0]),
       (-at(3, 0) * s[3] + at(3, 1) * s[1] - at(3, 2) * s[0]), (at(2, 0) * s[3] - at(2, 1) * s[1] + at(2, 2) * s[0])}};
  Mat4 result;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) result(row, col) = static_cast<float>(inv[row][col] * k);
  }
  return result;
}

Vec3 Mat4::MultiplyPoint(Vec3 point) const {
  const Vec4 p = *this * Vec4::FromVec3(point, 1.0f);
  // Needs a nonzero w; an affine matrix gives w = 1, so the divide changes nothing.
  return p.XYZ() / p.w;
}

Vec3 Mat4::MultiplyPoint3x4(Vec3 point) const {
  return (*this * Vec4::FromVec3(point, 1.0f)).XYZ();
}

Vec3 Mat4::MultiplyVector(Vec3 vector) const { return (*this * Vec4::FromVec3(vector, 0.0f)).XYZ(); }

Mat4 operator*(const Mat4& a, const Mat4& b) {
  Mat4 product;
  // Each column of b is sent through a, so the product applies b first.
  for (int col = 0; col < 4; ++col) product.SetColumn(col, a * b.GetColumn(col));
  return product;
}

Vec4 operator*(const Mat4& m, Vec4 v) {
  return m.GetColumn(0) * v.x + m.GetColumn(1) * v.y + m.GetColumn(2) * v.z + m.GetColumn(3) * v.w;
}

bool operator==(const Mat4& a, const Mat4& b) {
  for (int col = 0; col < 4; ++col) {
    if (!(a.GetColumn(col) == b.GetColumn(col))) return false;
  }
  return true;
}

}  // namespace host
