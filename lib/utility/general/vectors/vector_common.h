/*
 * Runs one set of vector operations over three or four components. A table of member pointers and
 * a component count let Zip, Each and Filled loop over the fields by index, and much of the
 * arithmetic is a small lambda handed to them. Length, direction and pairwise minimum or maximum
 * come from the vector type itself. The path functions walk a span of points in order and sum the
 * gaps between neighbours.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "host/math/scalar.h"
#include "host/math/vec3.h"
#include "host/math/vec4.h"
#include "lib/utility/general/text/number_text.h"
#include "lib/utility/general/text/text_form.h"
#include "lib/utility/geometry/math/float_extensions.h"

// The operations the 3D and 4D vector extensions share, written once over the
// components of either type.
namespace Kovra::Extensions::vector_detail {

// Types other than Vec4 count as three components.
template <class V>
constexpr int kDimension = std::is_same_v<V, host::Vec4> ? 4 : 3;

// The null fourth entry is not reached, since the loops stop at kDimension; Vec4 needs the
// specialisation below to supply w.
template <class V>
constexpr float V::* kComponents[4] = {&V::x, &V::y, &V::z, nullptr};
template <>
constexpr float host::Vec4::* kComponents<host::Vec4>[4] = {&host::Vec4::x, &host::Vec4::y, &host::Vec4::z,
                                                           &host::Vec4::w};

template <class V, class F>
V Zip(V a, V b, F&& f) {
  V out;
  for (int i = 0; i < kDimension<V>; ++i) out.*kComponents<V>[i] = f(a.*kComponents<V>[i], b.*kComponents<V>[i]);
  return out;
}

template <class V, class F>
V Each(V a, F&& f) {
  V out;
  for (int i = 0; i < kDimension<V>; ++i) out.*kComponents<V>[i] = f(a.*kComponents<V>[i]);
  return out;
}

template <class V>
V Filled(float value) {
  V out;
  for (int i = 0; i < kDimension<V>; ++i) out.*kComponents<V>[i] = value;
  return out;
}

template <class V>
V Divide(V a, V b) { return Zip(a, b, [](float x, float y) { return x / y; }); }
template <class V>
V Multiply(V a, V b) { return V::Scale(a, b); }
template <class V>
V Mod(V a, V b) { return Zip(a, b, [](float x, float y) { return std::fmod(x, y); }); }
template <class V>
V Abs(V self) { return Each(self, [](float x) { return std::fabs(x); }); }
template <class V>
V AddScalar(V self, float t) { return Each(self, [t](float x) { return x + t; }); }
template <class V>
V SubScalar(V self, float t) { return Each(self, [t](float x) { return x - t; }); }
template <class V>
V Set(V /*self*/, V target) { return target; }
template <class V>
V SetMag(V target, float len) { return target.Normalized() * len; }
template <class V>
V SmoothStep(V f, V t, float a) {
  return Zip(f, t, [a](float from, float to) { return host::Scalar::SmoothStep(from, to, a); });
}
template <class V>
float SqDistance(V a, V b) { return (a - b).SqrMagnitude(); }
template <class V>
bool Approximately(V v, V other) {
  for (int i = 0; i < kDimension<V>; ++i) {
    if (!host::Scalar::Approximately(v.*kComponents<V>[i], other.*kComponents<V>[i])) return false;
  }
  return true;
}

// A vector at or under max comes back untouched, without a round trip through Normalized.
template <class V>
V Limit(V self, float max) { return self.Magnitude() > max ? self.Normalized() * max : self; }
template <class V>
V LowerLimit(V self, float min) { return self.Magnitude() <= min ? self.Normalized() * min : self; }
// A clamp of the length, not of the components.
template <class V>
V Clamp(V self, float min, float max) { return Limit(LowerLimit(self, min), max); }
template <class V>
V GetExtents(V min, V max) {
  return Zip(min, max, [](float a, float b) { return Mathx::MathfExtensions::Dist(a, b); });
}

template <class V>
float CalculateTotalLength(std::span<const V> l) {
  float length = 0.0f;
  // Starting at 1 pairs each point with the one before it; no points or a single one give 0.
  for (size_t i = 1; i < l.size(); ++i) length += V::Distance(l[i - 1], l[i]);
  return length;
}
template <class V>
float CalculateTotalSqLength(std::span<const V> l) {
  float length = 0.0f;
  // Squares are summed per segment: gaps of 3 and 4 give 25, not 49.
  for (size_t i = 1; i < l.size(); ++i) length += SqDistance(l[i - 1], l[i]);
  return length;
}
// The index of the point at which the path has covered length; -1 for no points.
template <class V>
int32_t GetIndexToLength(std::span<const V> l, float length) {
  const int32_t count = static_cast<int32_t>(l.size());
  float sum = 0.0f;
  int32_t i = 0;
  while (i < count - 1) {
    // Tested before the next gap is added, so sum is the distance to point i. With gaps 3 and 4,
    // length 3 gives index 1, length 5 gives 2, and 0 or less gives 0.
    if (length <= sum) return i;
    sum += V::Distance(l[static_cast<size_t>(i)], l[static_cast<size_t>(i) + 1]);
    ++i;
  }
  return count - 1;
}

template <class V>
V GetMin(std::span<const V> l) {
  // Starting from the largest float lets the first point replace every component.
  V result = Filled<V>(std::numeric_limits<float>::max());
  for (const V& v : l) result = V::Min(result, v);
  return result;
}
template <class V>
V GetMax(std::span<const V> l) {
  V result = Filled<V>(std::numeric_limits<float>::lowest());
  for (const V& v : l) result = V::Max(result, v);
  return result;
}

// A step of length _dist from a towards b.
template <class V>
V DistanceToMove(V a, V b, float _dist) { return -(a - b).Normalized() * _dist; }
template <class V>
V Reflection(V a, V b) {
  const V nb = b.Normalized();
  // Twice the projection of the unit vector from b to a onto b's direction: a = (0, 3, 0) and b =
  // (0, 1, 0) give (0, 2, 0).
  return nb * (2.0f * V::Dot((a - b).Normalized(), nb));
}
// The offset that puts every component on a multiple of near; halves go up.
template <class V>
V GetDeltaToNearest(V p, float near) {
  return Each(p, [near](float c) {
    float r = std::fmod(c, near);
    // fmod keeps the sign of c, so negatives are moved into the range 0 to near. With near 10, 13
    // gives -3, 15 gives +5, and -3 becomes 7 and gives +3.
    if (c < 0.0f) r += near;
    return r < near * 0.5f ? -r : near - r;
  });
}

template <class V>
std::string ComponentText(V self) {
  std::string text;
  for (int i = 0; i < kDimension<V>; ++i) {
    if (i > 0) text += ',';
    text += Text::FloatTextCurrentLocale(self.*kComponents<V>[i]);
  }
  return text;
}
template <class V>
std::string ToStringBetter(V self) { return "(" + ComponentText(self) + ")"; }

}  // namespace Kovra::Extensions::vector_detail
