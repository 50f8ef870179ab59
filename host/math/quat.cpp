#include "host/math/quat.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Trigonometry runs in double so that Euler and axis-angle round trips lose no more
// than the final rounding to float.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
constexpr double kRadToDeg = 180.0 / 3.14159265358979323846;

// Below this |dot| the two rotations are far enough apart for the sine in Slerp to
// be well conditioned; above it a normalised lerp is indistinguishable.
constexpr float kSlerpLinearThreshold = 0.9995f;

Quat Scaled(Quat q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

Quat Negated(Quat q) { return {-q.x, -q.y, -q.z, -q.w}; }

Quat WeightedSum(Quat a, float wa, Quat b, float wb) {
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

// The rotation matrix of a unit quaternion, rows by columns, column-vector convention.
struct Matrix3 {
  double m[3][3];
};

Matrix3 ToMatrix(Quat q) {
  const double x = q.x, y = q.y, z = q.z, w = q.w;
  return {{{1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
           {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
           {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)}}};
}

// Shepperd's method: pivot on the largest of the trace and the diagonal for stability.
Quat FromMatrix(const Matrix3& r) {
  const double m00 = r.m[0][0], m11 = r.m[1][1], m22 = r.m[2][2];
  const double trace = m00 + m11 + m22;
  double x, y, z, w;
  if (trace > 0) {
    const double s = std::sqrt(trace + 1.0) * 2;
    w = 0.25 * s;
    x = (r.m[2][1] - r.m[1][2]) / s;
    y = (r.m[0][2] - r.m[2][0]) / s;
    z = (r.m[1][0] - r.m[0][1]) / s;
  } else if (m00 > m11 && m00 > m22) {
    const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2;
    w = (r.m[2][1] - r.m[1][2]) / s;
    x = 0.25 * s;
    y = (r.m[0][1] + r.m[1][0]) / s;
    z = (r.m[0][2] + r.m[2][0]) / s;
  } else if (m11 > m22) {
    const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2;
    w = (r.m[0][2] - r.m[2][0]) / s;
    x = (r.m[0][1] + r.m[1][0]) / s;
    y = 0.25 * s;
    z = (r.m[1][2] + r.m[2][1]) / s;
  } else {
    const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2;
    w = (r.m[1][0] - r.m[0][1]) / s;
    x = (r.m[0][2] + r.m[2][0]) / s;
    y = (r.m[1][2] + r.m[2][1]) / s;
    z = 0.25 * s;
  }
  return Quat{static_cast<float>(x), static_cast<float>(y), static_cast<float>(z), static_cast<float>(w)}
      .Normalized();
}

// Degrees wrapped into [0, 360), also after rounding to float (a tiny negative angle
// would otherwise round up to 360).
float WrapDegrees(double radians) {
  double degrees = std::fmod(radians * kRadToDeg, 360.0);
  if (degrees < 0) degrees += 360.0;
  const float wrapped = static_cast<float>(degrees);
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

Quat SlerpUnclamped(Quat a, Quat b, float t) {
  float cosine = Quat::Dot(a, b);
  if (cosine < 0.0f) {
    b = Negated(b);
    cosine = -cosine;
  }
  if (cosine > kSlerpLinearThreshold) {
    return WeightedSum(a, 1.0f - t, b, t).Normalized();
  }
  const double theta = std::acos(static_cast<double>(cosine));
  const double sine = std::sin(theta);
  const auto wa = static_cast<float>(std::sin((1.0 - t) * theta) / sine);
  const auto wb = static_cast<float>(std::sin(t * theta) / sine);
  return WeightedSum(a, wa, b, wb).Normalized();
}

}  // namespace

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
  const double hx = xDegrees * kDegToRad * 0.5;
  const double hy = yDegrees * kDegToRad * 0.5;
  const double hz = zDegrees * kDegToRad * 0.5;
  const double cx = std::cos(hx), sx = std::sin(hx);
  const double cy = std::cos(hy), sy = std::sin(hy);
  const double cz = std::cos(hz), sz = std::sin(hz);
  // The product qy * qx * qz written out.
  return {static_cast<float>(cy * sx * cz + sy * cx * sz), static_cast<float>(sy * cx * cz - cy * sx * sz),
          static_cast<float>(cy * cx * sz - sy * sx * cz), static_cast<float>(cy * cx * cz + sy * sx * sz)};
}

Vec3 Quat::EulerAngles() const {
  // With R = Ry * Rx * Rz: R12 = -sin x, (R02, R22) = cos x (sin y, cos y), and once y
  // is known the first row of Ry^T * R is (cos z, -sin z). Taking z from y this way
  // keeps the pair consistent near x = +-90, where y and z only matter together.
  const Matrix3 r = ToMatrix(Normalized());
  const double cosX = std::hypot(r.m[0][2], r.m[2][2]);
  // In gimbal lock only y - z (or y + z) is fixed: choose z = 0, reading y from R = Ry * Rx.
  // The threshold sits above the rounding noise of a float quaternion (a few 1e-7), and
  // the rotation rebuilt from the angles is off by at most about cos x radians.
  constexpr double kGimbalCos = 1e-5;
  const double yaw = cosX > kGimbalCos ? std::atan2(r.m[0][2], r.m[2][2]) : std::atan2(-r.m[2][0], r.m[0][0]);
  const double cy = std::cos(yaw), sy = std::sin(yaw);
  const double pitch = std::atan2(-r.m[1][2], sy * r.m[0][2] + cy * r.m[2][2]);
  const double roll = std::atan2(sy * r.m[2][1] - cy * r.m[0][1], cy * r.m[0][0] - sy * r.m[2][0]);
  return {WrapDegrees(pitch), WrapDegrees(yaw), WrapDegrees(roll)};
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  const Vec3 unit = axis.Normalized();
  if (unit.SqrMagnitude() == 0.0f) return Identity();
  const double half = degrees * kDegToRad * 0.5;
  const auto s = static_cast<float>(std::sin(half));
  return {unit.x * s, unit.y * s, unit.z * s, static_cast<float>(std::cos(half))};
}

void Quat::ToAngleAxis(float& degrees, Vec3& axis) const {
  const Quat q = Normalized();
  const double w = std::clamp(static_cast<double>(q.w), -1.0, 1.0);
  degrees = static_cast<float>(2.0 * std::acos(w) * kRadToDeg);
  const double s = std::sqrt(1.0 - w * w);
  if (s < 1e-6) {
    axis = Vec3::Right();
    return;
  }
  axis = Vec3{static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)}.Normalized();
}

Quat Quat::Inverse() const {
  const float sqrLength = Dot(*this, *this);
  if (sqrLength < Scalar::kEpsilon) return Identity();
  return Scaled({-x, -y, -z, w}, 1.0f / sqrLength);
}

Quat Quat::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length < Scalar::kEpsilon) return Identity();
  return Scaled(*this, 1.0f / length);
}

Quat operator*(Quat a, Quat b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
          a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
  // v + 2w (u x v) + 2 u x (u x v), u the vector part.
  const Vec3 u{q.x, q.y, q.z};
  const Vec3 t = 2.0f * Vec3::Cross(u, v);
  return v + q.w * t + Vec3::Cross(u, t);
}

float Quat::Angle(Quat a, Quat b) {
  const float cosine = std::min(std::fabs(Dot(a, b)), 1.0f);
  if (cosine > 1.0f - 0.000001f) return 0.0f;
  return static_cast<float>(2.0 * std::acos(static_cast<double>(cosine)) * kRadToDeg);
}

Quat Quat::Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Scalar::Clamp01(t)); }

Quat Quat::Lerp(Quat a, Quat b, float t) {
  const float c = Scalar::Clamp01(t);
  if (Dot(a, b) < 0.0f) b = Negated(b);
  return WeightedSum(a, 1.0f - c, b, c).Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  const Vec3 f = forward.Normalized();
  if (f.SqrMagnitude() == 0.0f) return Identity();
  const Vec3 right = Vec3::Cross(up, f).Normalized();
  if (right.SqrMagnitude() == 0.0f) return FromToRotation(Vec3::Forward(), f);
  const Vec3 trueUp = Vec3::Cross(f, right);
  // The columns of the rotation are the images of Right, Up and Forward.
  const Matrix3 r{{{right.x, trueUp.x, f.x}, {right.y, trueUp.y, f.y}, {right.z, trueUp.z, f.z}}};
  return FromMatrix(r);
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegreesDelta) {
  const float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  const Vec3 a = from.Normalized();
  const Vec3 b = to.Normalized();
  if (a.SqrMagnitude() == 0.0f || b.SqrMagnitude() == 0.0f) return Identity();
  const float cosine = Vec3::Dot(a, b);
  if (cosine < -1.0f + 0.000001f) {
    // Opposite directions: half a turn about any axis perpendicular to from.
    Vec3 axis = Vec3::Cross(Vec3::Right(), a);
    if (axis.SqrMagnitude() < 0.000001f) axis = Vec3::Cross(Vec3::Up(), a);
    return AngleAxis(180.0f, axis);
  }
  // The half-way quaternion: (a x b, 1 + a . b) normalised has half the angle of a to b.
  const Vec3 axis = Vec3::Cross(a, b);
  return Quat{axis.x, axis.y, axis.z, 1.0f + cosine}.Normalized();
}

}  // namespace host
