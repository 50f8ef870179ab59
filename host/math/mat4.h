#pragma once

#include <array>

#include "host/math/quat.h"
#include "host/math/vec3.h"
#include "host/math/vec4.h"

namespace host {

// A 4x4 matrix acting on column vectors (M * v), stored column by column. A
// local-to-world matrix holds the basis axes in its first three columns and the
// position in the fourth.
class Mat4 {
 public:
  // The zero matrix; use Identity() for the neutral one.
  constexpr Mat4() = default;
  static constexpr Mat4 FromColumns(Vec4 c0, Vec4 c1, Vec4 c2, Vec4 c3) {
    Mat4 m;
    m.SetColumn(0, c0);
    m.SetColumn(1, c1);
    m.SetColumn(2, c2);
    m.SetColumn(3, c3);
    return m;
  }

  static constexpr Mat4 Zero() { return {}; }
  static constexpr Mat4 Identity() {
    return FromColumns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1});
  }
  static constexpr Mat4 Translate(Vec3 t) {
    return FromColumns({1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {t.x, t.y, t.z, 1});
  }
  static constexpr Mat4 Scale(Vec3 s) {
    return FromColumns({s.x, 0, 0, 0}, {0, s.y, 0, 0}, {0, 0, s.z, 0}, {0, 0, 0, 1});
  }
  static Mat4 Rotate(Quat q);
  // Scales, then rotates, then translates: the local-to-world matrix of a placement.
  static Mat4 TRS(Vec3 translation, Quat rotation, Vec3 scale);
  // Orthographic projection of the box [left, right] x [bottom, top] x [-near, -far]
  // onto the cube [-1, 1]^3 in the conventional clip-space layout (view looks along -z).
  static Mat4 Ortho(float left, float right, float bottom, float top, float near, float far);

  constexpr float operator()(int row, int column) const { return m_[column * 4 + row]; }
  constexpr float& operator()(int row, int column) { return m_[column * 4 + row]; }
  constexpr Vec4 GetColumn(int column) const {
    return {m_[column * 4], m_[column * 4 + 1], m_[column * 4 + 2], m_[column * 4 + 3]};
  }
  constexpr Vec4 GetRow(int row) const { return {m_[row], m_[4 + row], m_[8 + row], m_[12 + row]}; }
  constexpr void SetColumn(int column, Vec4 v) {
    m_[column * 4] = v.x;
    m_[column * 4 + 1] = v.y;
    m_[column * 4 + 2] = v.z;
    m_[column * 4 + 3] = v.w;
  }
  // The translation part of an affine matrix.
  constexpr Vec3 GetPosition() const { return GetColumn(3).XYZ(); }

  Mat4 Transpose() const;
  float Determinant() const;
  // The zero matrix when this one is singular.
  Mat4 Inverse() const;

  // A point through the full matrix, divided by the resulting w (projections).
  Vec3 MultiplyPoint(Vec3 point) const;
  // A point through the upper three rows only: affine transforms, no divide.
  Vec3 MultiplyPoint3x4(Vec3 point) const;
  // A direction through the upper-left 3x3: rotation and scale, no translation.
  Vec3 MultiplyVector(Vec3 vector) const;

  friend Mat4 operator*(const Mat4& a, const Mat4& b);
  friend Vec4 operator*(const Mat4& m, Vec4 v);
  // Approximate, column by column, with the vector rule.
  friend bool operator==(const Mat4& a, const Mat4& b);

 private:
  std::array<float, 16> m_{};
};

}  // namespace host
