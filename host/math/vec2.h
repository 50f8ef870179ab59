#pragma once

#include <cmath>

#include "host/math/scalar.h"

namespace host {

struct Vec3;

// A 2D vector: x right, y up.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
  static constexpr Vec2 One() { return {1.0f, 1.0f}; }
  static constexpr Vec2 Up() { return {0.0f, 1.0f}; }
  static constexpr Vec2 Down() { return {0.0f, -1.0f}; }
  static constexpr Vec2 Left() { return {-1.0f, 0.0f}; }
  static constexpr Vec2 Right() { return {1.0f, 0.0f}; }

  // Widening to 3D puts the vector in the z = 0 plane; defined in vec3.h.
  constexpr operator Vec3() const;

  float SqrMagnitude() const { return x * x + y * y; }
  float Magnitude() const { return std::sqrt(SqrMagnitude()); }
  // The zero vector when the length is 1e-5 or less.
  Vec2 Normalized() const;

  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
  constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
  friend constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
  friend constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }
  friend constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }
  // Approximate: equal when the squared distance is below 1e-10.
  friend constexpr bool operator==(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy < 1e-10f;
  }

  static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
  static constexpr Vec2 Scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
  static constexpr Vec2 Min(Vec2 a, Vec2 b) { return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y}; }
  static constexpr Vec2 Max(Vec2 a, Vec2 b) { return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y}; }
  static constexpr Vec2 LerpUnclamped(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return LerpUnclamped(a, b, Scalar::Clamp01(t)); }
  static Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistanceDelta);
  // Unsigned angle in degrees, from the normalised vectors with the cosine clamped,
  // so a zero vector gives 90.
  static float Angle(Vec2 from, Vec2 to);
};

}  // namespace host
