/*
 * Gives 4D vectors the operations of the shared templates, each function fixing the type to Vec4
 * and passing its arguments straight on. Vectors are taken by value, so a caller must use the
 * returned vector; nothing is changed in place. Component-wise operations treat w like x, y and z.
 */
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string>

#include "host/math/vec4.h"
#include "lib/utility/general/vectors/vector_common.h"

namespace Kovra::Extensions::Vector4Extensions {

// The smallest positive float, not a rounding tolerance: adding it to 1 leaves 1.
inline constexpr host::Vec4 Epsilon{std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min(),
                                    std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::denorm_min()};
// lowest() is the most negative finite float; min() would be the smallest positive normal one.
inline constexpr host::Vec4 MinValue{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
inline constexpr host::Vec4 MaxValue{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                                     std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};

inline host::Vec4 Divide(host::Vec4 a, host::Vec4 b) { return vector_detail::Divide(a, b); }
inline host::Vec4 Multiply(host::Vec4 a, host::Vec4 b) { return vector_detail::Multiply(a, b); }
// The remainder keeps the sign of a: -5 by 3 gives -2, not 1.
inline host::Vec4 Mod(host::Vec4 a, host::Vec4 b) { return vector_detail::Mod(a, b); }
inline host::Vec4 Abs(host::Vec4 self) { return vector_detail::Abs(self); }
inline host::Vec4 AddScalar(host::Vec4 self, float t) { return vector_detail::AddScalar(self, t); }
inline host::Vec4 SubScalar(host::Vec4 self, float t) { return vector_detail::SubScalar(self, t); }
// self has no influence on the result.
inline host::Vec4 Set(host::Vec4 self, host::Vec4 target) { return vector_detail::Set(self, target); }
inline host::Vec4 SetMag(host::Vec4 target, float len) { return vector_detail::SetMag(target, len); }
inline host::Vec4 SmoothStep(host::Vec4 f, host::Vec4 t, float a) { return vector_detail::SmoothStep(f, t, a); }
inline float SqDistance(host::Vec4 a, host::Vec4 b) { return vector_detail::SqDistance(a, b); }
inline bool Approximately(host::Vec4 v, host::Vec4 other) { return vector_detail::Approximately(v, other); }
inline host::Vec4 Limit(host::Vec4 self, float max) { return vector_detail::Limit(self, max); }
inline host::Vec4 LowerLimit(host::Vec4 self, float min) { return vector_detail::LowerLimit(self, min); }
// The length is raised to min first and cut to max second, so max wins if the two cross.
inline host::Vec4 Clamp(host::Vec4 self, float min, float max) { return vector_detail::Clamp(self, min, max); }
inline host::Vec4 GetExtents(host::Vec4 min, host::Vec4 max) { return vector_detail::GetExtents(min, max); }
inline float CalculateTotalLength(std::span<const host::Vec4> l) { return vector_detail::CalculateTotalLength(l); }
inline float CalculateTotalSqLength(std::span<const host::Vec4> l) { return vector_detail::CalculateTotalSqLength(l); }
// length is measured along the path from the first point; one beyond its end gives the last index.
inline int32_t GetIndexToLength(std::span<const host::Vec4> l, float length) {
  return vector_detail::GetIndexToLength(l, length);
}
// An empty span gives MaxValue here and MinValue from GetMax, so check for points before using the
// result as a corner.
inline host::Vec4 GetMin(std::span<const host::Vec4> l) { return vector_detail::GetMin(l); }
inline host::Vec4 GetMax(std::span<const host::Vec4> l) { return vector_detail::GetMax(l); }
inline host::Vec4 DistanceToMove(host::Vec4 a, host::Vec4 b, float _dist) {
  return vector_detail::DistanceToMove(a, b, _dist);
}
inline host::Vec4 Reflection(host::Vec4 a, host::Vec4 b) { return vector_detail::Reflection(a, b); }
inline host::Vec4 GetDeltaToNearest(host::Vec4 p, float near) { return vector_detail::GetDeltaToNearest(p, near); }
inline std::string ToStringBetter(host::Vec4 self) { return vector_detail::ToStringBetter(self); }

}  // namespace Kovra::Extensions::Vector4Extensions
