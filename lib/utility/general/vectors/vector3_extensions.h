#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "host/math/bounds.h"
#include "host/math/vec3.h"
#include "host/math/vec4.h"
#include "host/scene/transform.h"
#include "lib/utility/general/vectors/vector_common.h"
#include "lib/utility/geometry/shapes/shape_support.h"

// Arrays and lists of points are both taken as spans: a std::vector converts.
namespace Kovra::Extensions::Vector3Extensions {

inline constexpr host::Vec3 Epsilon{std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::denorm_min()};
inline constexpr host::Vec3 MinValue{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::lowest()};
inline constexpr host::Vec3 MaxValue{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::max()};

inline host::Vec3 Divide(host::Vec3 a, host::Vec3 b) { return vector_detail::Divide(a, b); }
inline host::Vec3 Multiply(host::Vec3 a, host::Vec3 b) { return vector_detail::Multiply(a, b); }
inline host::Vec3 Mod(host::Vec3 a, host::Vec3 b) { return vector_detail::Mod(a, b); }
inline host::Vec3 Abs(host::Vec3 self) { return vector_detail::Abs(self); }
inline host::Vec3 AddScalar(host::Vec3 self, float t) { return vector_detail::AddScalar(self, t); }
inline host::Vec3 SubScalar(host::Vec3 self, float t) { return vector_detail::SubScalar(self, t); }
inline host::Vec3 Set(host::Vec3 self, host::Vec3 target) { return vector_detail::Set(self, target); }
inline host::Vec3 SetMag(host::Vec3 target, float len) { return vector_detail::SetMag(target, len); }
inline host::Vec3 SmoothStep(host::Vec3 f, host::Vec3 t, float a) { return vector_detail::SmoothStep(f, t, a); }
inline float SqDistance(host::Vec3 a, host::Vec3 b) { return vector_detail::SqDistance(a, b); }
bool IsNAN(host::Vec3 check);
// x, y and z exactly 0; w is not looked at.
bool IsVector3ofVector4Zero(host::Vec4 v);
inline bool Approximately(host::Vec3 v, host::Vec3 other) { return vector_detail::Approximately(v, other); }

inline host::Vec3 Limit(host::Vec3 self, float max) { return vector_detail::Limit(self, max); }
inline host::Vec3 LowerLimit(host::Vec3 self, float min) { return vector_detail::LowerLimit(self, min); }
inline host::Vec3 Clamp(host::Vec3 self, float min, float max) { return vector_detail::Clamp(self, min, max); }
host::Vec3 ClampToBounds(host::Vec3 v, const host::Bounds& bounds);
inline host::Vec3 GetExtents(host::Vec3 min, host::Vec3 max) { return vector_detail::GetExtents(min, max); }

// Degrees, negative when that component of cross(a, b) is below 0.
float AngleBetterX(host::Vec3 a, host::Vec3 b);
float AngleBetterY(host::Vec3 a, host::Vec3 b);
float AngleBetterZ(host::Vec3 a, host::Vec3 b);
// Radians.
float Heading2DXY(host::Vec3 vec3);
float Heading2DXZ(host::Vec3 vec3);
float Heading2DYZ(host::Vec3 vec3);

float CalculateTotalLength(std::span<host::Transform* const> l);
inline float CalculateTotalLength(std::span<const host::Vec3> l) { return vector_detail::CalculateTotalLength(l); }
inline float CalculateTotalSqLength(std::span<const host::Vec3> l) { return vector_detail::CalculateTotalSqLength(l); }
inline int32_t GetIndexToLength(std::span<const host::Vec3> l, float length) {
  return vector_detail::GetIndexToLength(l, length);
}
inline host::Vec3 GetMin(host::Vec3 a, host::Vec3 b) { return host::Vec3::Min(a, b); }
inline host::Vec3 GetMax(host::Vec3 a, host::Vec3 b) { return host::Vec3::Max(a, b); }
inline host::Vec3 GetMin(std::span<const host::Vec3> l) { return vector_detail::GetMin(l); }
inline host::Vec3 GetMax(std::span<const host::Vec3> l) { return vector_detail::GetMax(l); }
host::Vec3 GetMin(std::span<host::Transform* const> t);
host::Vec3 GetMax(std::span<host::Transform* const> t);

inline host::Vec3 DistanceToMove(host::Vec3 a, host::Vec3 b, float _dist) {
  return vector_detail::DistanceToMove(a, b, _dist);
}
inline host::Vec3 Reflection(host::Vec3 a, host::Vec3 b) { return vector_detail::Reflection(a, b); }
inline host::Vec3 GetDeltaToNearest(host::Vec3 p, float near) { return vector_detail::GetDeltaToNearest(p, near); }
// Turned to the nearest multiple of snapAngle degrees from up, same length.
host::Vec3 SnapTo(host::Vec3 v, float snapAngle);
inline std::string ToStringBetter(host::Vec3 self) { return ::Kovra::Pemdra::ShapeSupport::ToStringBetter(self); }
inline std::string ToStringSimple(host::Vec3 self) { return vector_detail::ComponentText(self); }

host::Vec3 ClosestPointOnLineSegment(host::Vec3 a, host::Vec3 b, host::Vec3 c);
float SqDistLineSegment(host::Vec3 a, host::Vec3 b, host::Vec3 c);
float DistLineSegment(host::Vec3 a, host::Vec3 b, host::Vec3 c);
// In the x-y plane only; the tolerance applies to the cross product, not to a distance.
bool IsPointBetweenTwoPoints(host::Vec3 p, host::Vec3 end1, host::Vec3 end2, float floatErrorFactor);
// The first line is bounded to linePoint1 .. linePoint1 + lineVec1; the second is not.
bool LineLineIntersection(host::Vec3& intersection, host::Vec3 linePoint1, host::Vec3 lineVec1,
                          host::Vec3 linePoint2, host::Vec3 lineVec2, float planarErrorFactor,
                          bool includeEndPoints);
// The two points at distances r1, r2, r3 from P1, P2, P3: 2 when found, else 0 with
// both points zero (also when the spheres share no point or the centres are degenerate).
int32_t Trilateration(host::Vec3 P1, host::Vec3 P2, host::Vec3 P3, float r1, float r2, float r3, host::Vec3& S1,
                      host::Vec3& S2);
host::Vec3 NormalifyForTrilateration(host::Vec3 v);

// These return the turned vector. RotateAround turns by Euler angles in degrees about
// pivot; the others by radians about one axis, the way the quaternion turn goes.
host::Vec3 RotateAround(host::Vec3 v, host::Vec3 pivot, host::Vec3 eulerAngles);
host::Vec3 RotateX(host::Vec3 v, float angle);
host::Vec3 RotateY(host::Vec3 v, float angle);
host::Vec3 RotateZ(host::Vec3 v, float angle);

}  // namespace Kovra::Extensions::Vector3Extensions
