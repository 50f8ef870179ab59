/*
 * Geometry helpers for 3D points: signed angles and headings, snapping, distances to segments,
 * intersections and turns. They work on the values passed in and keep no state between calls. The
 * overloads for transforms first copy the positions out and hand them to the point versions.
 * Trilateration builds its own axes from the three centres, solves there and maps the result back.
 */
#include "lib/utility/general/vectors/vector3_extensions.h"

#include <cmath>

#include "host/math/quat.h"
#include "host/math/scalar.h"

namespace Kovra::Extensions::Vector3Extensions {

using host::Vec3;

bool IsNAN(Vec3 check) { return std::isnan(check.x) || std::isnan(check.y) || std::isnan(check.z); }

bool IsVector3ofVector4Zero(host::Vec4 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

Vec3 ClampToBounds(Vec3 v, const host::Bounds& bounds) {
  const Vec3 min = bounds.Min(), max = bounds.Max();
  return {host::Scalar::Clamp(v.x, min.x, max.x), host::Scalar::Clamp(v.y, min.y, max.y),
          host::Scalar::Clamp(v.z, min.z, max.z)};
}

namespace {
// A NaN component does not count as below 0.
float SignedAngle(Vec3 a, Vec3 b, float crossComponent) {
  const float angle = Vec3::Angle(a, b);
  // The sign comes from one component of the cross product: from (1, 0, 0) to (0, 1, 0) its z is
  // 1, giving 90, and the reverse gives -90.
  return crossComponent < 0.0f ? -angle : angle;
}
}  // namespace

float AngleBetterX(Vec3 a, Vec3 b) { return SignedAngle(a, b, Vec3::Cross(a, b).x); }
float AngleBetterY(Vec3 a, Vec3 b) { return SignedAngle(a, b, Vec3::Cross(a, b).y); }
float AngleBetterZ(Vec3 a, Vec3 b) { return SignedAngle(a, b, Vec3::Cross(a, b).z); }

// The two minus signs cancel, so this equals atan2(y, x): (0, 1) gives -(-pi/2), a quarter turn.
float Heading2DXY(Vec3 vec3) { return -std::atan2(-vec3.y, vec3.x); }
float Heading2DXZ(Vec3 vec3) { return -std::atan2(-vec3.z, vec3.x); }
float Heading2DYZ(Vec3 vec3) { return -std::atan2(-vec3.z, vec3.y); }

namespace {
std::vector<Vec3> Positions(std::span<host::Transform* const> t) {
  std::vector<Vec3> positions;
  positions.reserve(t.size());
  // Every pointer is dereferenced, so none may be null.
  for (const host::Transform* transform : t) positions.push_back(transform->Position());
  return positions;
}
}  // namespace

float CalculateTotalLength(std::span<host::Transform* const> l) { return CalculateTotalLength(Positions(l)); }
Vec3 GetMin(std::span<host::Transform* const> t) { return GetMin(Positions(t)); }
Vec3 GetMax(std::span<host::Transform* const> t) { return GetMax(Positions(t)); }

Vec3 SnapTo(Vec3 v, float snapAngle) {
  const float angle = Vec3::Angle(v, Vec3::Up());
  // Near up or down the cross product below has almost no length to serve as an axis, so these
  // ranges return the pole directly.
  if (angle < snapAngle * 0.5f) return Vec3::Up() * v.Magnitude();
  if (angle > 180.0f - snapAngle * 0.5f) return Vec3::Down() * v.Magnitude();
  const float t = host::Scalar::Round(angle / snapAngle);
  // With snapAngle 90 and an angle of 50, t is 1 and the vector turns another 40 degrees away from
  // up.
  const float deltaAngle = t * snapAngle - angle;
  return host::Quat::AngleAxis(deltaAngle, Vec3::Cross(Vec3::Up(), v)) * v;
}

Vec3 ClosestPointOnLineSegment(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a;
  const float t = Vec3::Dot(c - a, ab);
  // Equal ends give t = 0 and return here, before the division.
  if (t <= 0.0f) return a;
  const float d = Vec3::Dot(ab, ab);
  if (t >= d) return b;
  return a + ab * (t / d);
}

float SqDistLineSegment(Vec3 a, Vec3 b, Vec3 c) {
  const Vec3 ab = b - a, ac = c - a, bc = c - b;
  const float e = Vec3::Dot(ac, ab);
  if (e <= 0.0f) return Vec3::Dot(ac, ac);
  const float f = Vec3::Dot(ab, ab);
  if (e >= f) return Vec3::Dot(bc, bc);
  // For a segment from (0, 0, 0) to (10, 0, 0) and c = (3, 4, 0): 25 - 900 / 100 = 16, so the
  // distance is 4.
  return Vec3::Dot(ac, ac) - e * e / f;
}

float DistLineSegment(Vec3 a, Vec3 b, Vec3 c) { return std::sqrt(SqDistLineSegment(a, b, c)); }

bool IsPointBetweenTwoPoints(Vec3 p, Vec3 end1, Vec3 end2, float floatErrorFactor) {
  const float dx = end2.x - end1.x, dy = end2.y - end1.y;
  const float qx = p.x - end1.x, qy = p.y - end1.y;
  if (std::fabs(qy * dx - qx * dy) > floatErrorFactor) return false;
  const float s = qx * dx + qy * dy;
  if (s < 0.0f) return false;
  return s <= dx * dx + dy * dy;
}

bool LineLineIntersection(Vec3& intersection, Vec3 linePoint1, Vec3 lineVec1, Vec3 linePoint2, Vec3 lineVec2,
                          float planarErrorFactor, bool includeEndPoints) {
  intersection = Vec3::Zero();
  const Vec3 w = linePoint2 - linePoint1;
  const Vec3 c12 = Vec3::Cross(lineVec1, lineVec2);
  const Vec3 c32 = Vec3::Cross(w, lineVec2);
  const float planar = Vec3::Dot(w, c12);
  if (planar >= planarErrorFactor || planar <= -planarErrorFactor) return false;
  const float s = Vec3::Dot(c32, c12) / c12.SqrMagnitude();
  // Parallel lines make c12 zero and s NaN, which the range tests alone would let through.
  if (std::isnan(s) || s < 0.0f || s > 1.0f) return false;
  intersection = linePoint1 + lineVec1 * s;
  if (includeEndPoints) return true;
  // A false result from here on still leaves the point in intersection.
  if (Approximately(intersection, linePoint1)) return false;
  return !Approximately(intersection, linePoint2);
}

Vec3 NormalifyForTrilateration(Vec3 v) {
  const float magnitude = v.Magnitude();
  return magnitude != 0.0f ? v * (1.0f / magnitude) : Vec3::Zero();
}

int32_t Trilateration(Vec3 P1, Vec3 P2, Vec3 P3, float r1, float r2, float r3, Vec3& S1, Vec3& S2) {
  auto none = [&] {
    S1 = Vec3::Zero();
    S2 = Vec3::Zero();
    return 0;
  };
  const Vec3 v = P2 - P1;
  const float dd = Vec3::Dot(v, v);
  const float d = std::sqrt(dd);
  // Spheres too far apart, or the first inside the second, end here. The second inside the first
  // passes, but then x exceeds r1 and z becomes NaN below.
  if (d - r1 > r2 || d + r1 < r2 || std::isnan(d - r1)) return none();
  const Vec3 ex = v / d;
  const Vec3 w = P3 - P1;
  const float i = Vec3::Dot(ex, w);
  const Vec3 ey = NormalifyForTrilateration(w - ex * i);
  const float j = Vec3::Dot(ey, w);
  const Vec3 ez = Vec3::Cross(ex, ey);
  const float x = (r1 * r1 - r2 * r2 + dd) / (2.0f * d);
  const float y = (j * j + (r1 * r1 - r3 * r3 - x * x + (x - i) * (x - i))) / (2.0f * j);
  const float z = std::sqrt(r1 * r1 - x * x - y * y);
  // Coincident or collinear centres, or three spheres without a common point, leave
  // nothing finite to report.
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return none();
  // Centres (0, 0, 0), (4, 0, 0) and (0, 4, 0) with radii 3 give x = 2, y = 2, z = 1: the point
  // (2, 2, 1) and its mirror (2, 2, -1).
  S1 = ((P1 + ex * x) + ey * y) + ez * z;
  S2 = S1 - (ez * z) * 2.0f;
  if (IsNAN(S1) || IsNAN(S2)) return none();
  return 2;
}

Vec3 RotateAround(Vec3 v, Vec3 pivot, Vec3 eulerAngles) { return host::Quat::Euler(eulerAngles) * (v - pivot) + pivot; }

Vec3 RotateX(Vec3 v, float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}

// The sine signs are swapped against the other two because a positive turn about y carries z
// towards x: (0, 0, 1) by pi/2 becomes (1, 0, 0).
Vec3 RotateY(Vec3 v, float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

Vec3 RotateZ(Vec3 v, float angle) {
  const float s = std::sin(angle), c = std::cos(angle);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

}  // namespace Kovra::Extensions::Vector3Extensions
