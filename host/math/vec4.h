#pragma once

#include <cmath>

#include "host/math/scalar.h"
#include "host/math/vec3.h"

namespace host {

// A 4D vector: homogeneous points (w = 1) and directions (w = 0), or four packed values.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 0.0f;

  static constexpr Vec4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
  static constexpr Vec4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

  static constexpr Vec4 FromVec3(Vec3 v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }
  // Narrowing to 3D drops w (no perspective divide).
  constexpr Vec3 XYZ() const { return {x, y, z}; }

  float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The zero vector when the length is 1e-5 or less.
  Vec4 Normalized() const;

  constexpr Vec4& operator+=(Vec4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
  constexpr Vec4& operator-=(Vec4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
  constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
  constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }

  friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return a += b; }
  friend constexpr Vec4 operator-(Vec4 a, Vec4 b) { return a -= b; }
  friend constexpr Vec4 operator-(Vec4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
  friend constexpr Vec4 operator*(Vec4 v, float s) { return v *= s; }
  friend constexpr Vec4 operator*(float s, Vec4 v) { return v *= s; }
  friend constexpr Vec4 operator/(Vec4 v, float s) { return v /= s; }
  // Approximate: equal when the squared distance is below 1e-10.
  friend constexpr bool operator==(Vec4 a, Vec4 b) {
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z, dw = a.w - b.w;
    return dx * dx + dy * dy + dz * dz + dw * dw < 1e-10f;
  }

  static constexpr float Dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Distance(Vec4 a, Vec4 b) { return (a - b).Magnitude(); }
  static constexpr Vec4 Scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
  static constexpr Vec4 Min(Vec4 a, Vec4 b) {
    return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z, a.w < b.w ? a.w : b.w};
  }
  static constexpr Vec4 Max(Vec4 a, Vec4 b) {
    return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z, a.w > b.w ? a.w : b.w};
  }
  static constexpr Vec4 LerpUnclamped(Vec4 a, Vec4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
  }
  static constexpr Vec4 Lerp(Vec4 a, Vec4 b, float t) { return LerpUnclamped(a, b, Scalar::Clamp01(t)); }
  static Vec4 MoveTowards(Vec4 current, Vec4 target, float maxDistanceDelta);
  // The part of v along onNormal; zero when onNormal is (almost exactly) zero.
  static Vec4 Project(Vec4 v, Vec4 onNormal);
};

}  // namespace host
