#pragma once

#include "host/math/vec3.h"

namespace host {

// A rotation as a unit quaternion (x, y, z, w). Angles in the API are degrees; a
// positive angle about an axis turns the way the standard quaternion formula does, so
// +90 about Up takes Forward to Right in the left-handed frame.
struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Turns about z first, then about x, then about y (yaw last).
  static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  // The inverse of Euler: each angle in [0, 360); x comes back in [0, 90] or [270, 360).
  Vec3 EulerAngles() const;

  // Identity for a zero axis; the axis need not be unit length.
  static Quat AngleAxis(float degrees, Vec3 axis);
  // Angle in [0, 360] and a unit axis; the identity gives 0 about Right.
  void ToAngleAxis(float& degrees, Vec3& axis) const;

  Quat Inverse() const;
  // Identity for a quaternion of (almost) zero length.
  Quat Normalized() const;

  // a * b turns by b first, then by a.
  friend Quat operator*(Quat a, Quat b);
  friend Vec3 operator*(Quat q, Vec3 v);
  // Approximate, as rotations go: the dot product is within 1e-6 of 1 (so q and -q,
  // the same rotation, still compare unequal).
  friend constexpr bool operator==(Quat a, Quat b) { return Dot(a, b) > 1.0f - 0.000001f; }

  static constexpr float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // The angle in degrees between two rotations, 0 for equal rotations (q and -q too).
  static float Angle(Quat a, Quat b);
  // Spherical interpolation along the shorter arc; t clamped; the result is normalised.
  static Quat Slerp(Quat a, Quat b, float t);
  // Normalised linear interpolation along the shorter arc; t clamped.
  static Quat Lerp(Quat a, Quat b, float t);
  // Forward along forward, up as close to up as possible. Identity for a zero forward;
  // when up is parallel to forward, the shortest turn from Forward.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
  // From turned towards to by at most maxDegreesDelta (a negative delta turns away).
  static Quat RotateTowards(Quat from, Quat to, float maxDegreesDelta);
  // The shortest rotation taking the direction from to the direction to.
  static Quat FromToRotation(Vec3 from, Vec3 to);
};

}  // namespace host
