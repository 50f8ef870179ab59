#pragma once

#include <algorithm>
#include <cmath>

#include "host/math/scalar.h"

// The vector rules shared by Vec2, Vec3 and Vec4, written once. Internal to the
// math sources; callers use the members of the vector types.
namespace host::vector_ops {

inline constexpr float kNormalizeMinLength = 0.00001f;

template <typename V>
V Normalized(V v) {
  const float length = v.Magnitude();
  return length > kNormalizeMinLength ? v / length : V::Zero();
}

template <typename V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
  const V toTarget = target - current;
  const float sqrDistance = toTarget.SqrMagnitude();
  if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

template <typename V>
float Angle(V from, V to) {
  const float cosine = std::clamp(V::Dot(Normalized(from), Normalized(to)), -1.0f, 1.0f);
  return std::acos(cosine) * Scalar::kRad2Deg;
}

template <typename V>
V Project(V v, V onNormal) {
  const float sqrLength = V::Dot(onNormal, onNormal);
  if (sqrLength < Scalar::kEpsilon) return V::Zero();
  return onNormal * (V::Dot(v, onNormal) / sqrLength);
}

}  // namespace host::vector_ops
