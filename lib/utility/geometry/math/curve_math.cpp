/*
 * Evaluates cubic curves and blends rotations held as quaternions, with some small vector, colour
 * and angle helpers beside them. The shared arithmetic sits in the unnamed namespace: templates
 * serve the curve overloads, and the functions ending in Rule serve three toolbox namespaces,
 * where a flag picks a float or a double threshold. CMath uses the same slerp rule but has its own
 * Log and Exp, which feed LnDif and then SquadTangent. To pass smoothly through rotation keys, the
 * intermediate or tangent quaternions must be worked out first, because squad takes them as
 * inputs. No state is kept between calls.
 */
#include "lib/utility/geometry/math/curve_math.h"

#include <algorithm>
#include <cmath>

namespace Kovra::Mathx {
namespace {

constexpr float kPi = 3.1415927f;

// Add and Scale treat a quaternion as four plain numbers, so a sum need not have unit length; the
// weights or a later Normalize must see to that.
host::Quat Add(host::Quat a, host::Quat b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
host::Quat Scale(host::Quat a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
host::Quat Negate(host::Quat a) { return {-a.x, -a.y, -a.z, -a.w}; }
// Leaves w out on purpose: for a unit quaternion this is the sine of half the rotation angle, not
// the full length.
float VectorLength(host::Quat q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z); }

// A threshold compared in float or, for the renamed copies, in double.
struct Threshold {
  float single;
  double dual;
};
// Smallest sine for which the log and exp rules still rescale the vector part; below it the
// quotient of two tiny numbers is avoided.
constexpr Threshold kSineThreshold{1e-4f, 1e-4};
constexpr Threshold kSlerpThreshold{1e-5f, 1e-5};

bool Above(float value, Threshold threshold, bool inDouble) {
  return inDouble ? static_cast<double>(value) > threshold.dual : value > threshold.single;
}

host::Quat SlerpRule(host::Quat p, host::Quat q, float t, bool inDouble) {
  const float c = host::Quat::Dot(p, q);
  const float u = 1.0f - t;
  if (Above(1.0f + c, kSlerpThreshold, inDouble)) {
    float w0 = u, w1 = t;
    // Nearly equal inputs keep the linear weights, since sinOmega would approach zero. This also
    // keeps acos away from a dot product that rounding has pushed above 1.
    if (Above(1.0f - c, kSlerpThreshold, inDouble)) {
      const float omega = std::acos(c);
      const float sinOmega = std::sin(omega);
      w0 = std::sin(u * omega) / sinOmega;
      w1 = std::sin(t * omega) / sinOmega;
    }
    return Add(Scale(p, w0), Scale(q, w1));
  }
  // For nearly opposite inputs the plane of rotation is undefined, so p is combined with (-y, x,
  // -w, z), which is at right angles to it. The weights are a sine and cosine pair whose squares
  // add to 1, so unit length is kept.
  const float w0 = std::sin(u * kPi * 0.5f);
  const float w1 = std::sin(t * kPi * 0.5f);
  return {p.x * w0 - p.y * w1, p.y * w0 + p.x * w1, p.z * w0 - p.w * w1, p.w * w0 + p.z * w1};
}

// Turns a unit quaternion into its axis times half the rotation angle, with w set to 0. For w = 0
// the half angle is 1.5708 and its sine 1, so the vector part grows by 1.5708.
host::Quat GetLogRule(host::Quat q, bool inDouble) {
  host::Quat result{q.x, q.y, q.z, 0.0f};
  // acos is undefined beyond 1, which rounding can reach; such input keeps its vector part as it
  // is.
  if (std::fabs(q.w) < 1.0f) {
    const float theta = std::acos(q.w);
    const float s = std::sin(theta);
    if (Above(std::fabs(s), kSineThreshold, inDouble)) {
      const float k = theta / s;
      result = {q.x * k, q.y * k, q.z * k, 0.0f};
    }
  }
  return result;
}

// Reverses GetLogRule: the vector's length is read as the half angle and the incoming w is
// ignored. A zero vector skips the division and gives the identity.
host::Quat GetExpRule(host::Quat q, bool inDouble) {
  const float theta = VectorLength(q);
  const float s = std::sin(theta);
  host::Quat result{q.x, q.y, q.z, std::cos(theta)};
  if (Above(std::fabs(s), kSineThreshold, inDouble)) {
    const float k = s / theta;
    result.x *= k;
    result.y *= k;
    result.z *= k;
  }
  return result;
}

// The outer weight 2t(1 - t) is 0 at both ends and 0.5 in the middle, so the curve meets q0 and q1
// exactly while a0 and a1 bend only what lies between.
host::Quat SquadRule(float t, host::Quat q0, host::Quat q1, host::Quat a0, host::Quat a1, bool inDouble) {
  return SlerpRule(SlerpRule(q0, q1, t, inDouble), SlerpRule(a0, a1, t, inDouble), 2.0f * t * (1.0f - t), inDouble);
}

// Finds the inner control for key q1 from its neighbours. The conjugate stands in for the inverse,
// which holds only if q1 has unit length. Neighbours turned equally far in opposite directions
// have logs that cancel, leaving q1 itself.
host::Quat IntermediateRule(host::Quat q0, host::Quat q1, host::Quat q2, bool inDouble) {
  const host::Quat c{-q1.x, -q1.y, -q1.z, q1.w};
  const host::Quat sum = Add(GetLogRule(c * q0, inDouble), GetLogRule(c * q2, inDouble));
  return q1 * GetExpRule(Scale(sum, -0.25f), inDouble);
}

// Distance covered at time t divided by the total f. The sine pieces reach speed 1 where they join
// the linear part, so there is no jump in speed. With k1 = 0.25 and k2 = 0.75, f is 0.818; at t =
// 0.5 s is 0.159 + 0.25 = 0.409, giving 0.5.
float EaseRule(float t, float k1, float k2) {
  constexpr float r = 0.63661975f;
  const float f = k1 * r + (k2 - k1) + (1.0f - k2) * r;
  float s;
  // With k1 = 0 no t from 0 upward enters this branch, so t / k1 never divides by zero there.
  if (t < k1) {
    s = k1 * r * (std::sin((t / k1) * kPi * 0.5f - kPi * 0.5f) + 1.0f);
  } else if (t < k2) {
    s = 2.0f * k1 / kPi + t - k1;
  } else if (k2 >= 1.0f) {
    // An empty ease-out: the profile has ended.
    return 1.0f;
  } else {
    s = 2.0f * k1 / kPi + k2 - k1 + (1.0f - k2) * r * std::sin(((t - k2) / (1.0f - k2)) * kPi * 0.5f);
  }
  return s / f;
}

// Runs from a to b; p and q only shape the tangents m0 and m1. Tension 1 makes both tangents zero,
// and tension 0 with bias 0 gives (b - p) / 2 at a, the same curve as CatmullRomOf. Bias 1 uses
// only the incoming segment.
template <typename V>
V HermiteOf(V p, V a, V b, V q, float t, float tension, float bias) {
  const float s = 1.0f - tension;
  const V m0 = (a - p) * (s * (1.0f + bias) / 2.0f) + (b - a) * (s * (1.0f - bias) / 2.0f);
  const V m1 = (b - a) * (s * (1.0f + bias) / 2.0f) + (q - b) * (s * (1.0f - bias) / 2.0f);
  const float t2 = t * t, t3 = t2 * t;
  return a * (2.0f * t3 - 3.0f * t2 + 1.0f) + m0 * (t3 - 2.0f * t2 + t) + m1 * (t3 - t2) + b * (3.0f * t2 - 2.0f * t3);
}

// Coefficients are grouped by power of t. At t = 1 those of p, a and q cancel and those of b add
// up to 1, so the curve passes through a and b.
template <typename V>
V CatmullRomOf(V p, V a, V b, V q, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return a + (p * -0.5f + b * 0.5f) * t + (p - a * 2.5f + b * 2.0f - q * 0.5f) * t2 +
         (p * -0.5f + a * 1.5f - b * 1.5f + q * 0.5f) * t3;
}

// Starts at p and ends at q, with a and b pulling without being touched in general. The weights
// add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
template <typename V>
V BezierOf(float t, V p, V a, V b, V q) {
  const float u = 1.0f - t;
  return p * (u * u * u) + a * (3.0f * u * u * t) + b * (3.0f * u * t * t) + q * (t * t * t);
}

}  // namespace

namespace CMath {

host::Vec3 CalculateBezier(float t, host::Vec3 p, host::Vec3 a, host::Vec3 b, host::Vec3 q) {
  return BezierOf(t, p, a, b, q);
}
host::Vec2 CalculateBezier(float t, host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2 q) {
  return BezierOf(t, p, a, b, q);
}
float CalculateCubic(float p, float a, float b, float q, float t) {
  const float u = 1.0f - t;
  return u * u * u * p + 3.0f * u * u * t * q + 3.0f * u * t * t * a + t * t * t * b;
}
// The scalar travels in x with y at zero, so it gets the same arithmetic as the vector overloads.
float CalculateHermite(float p, float a, float b, float q, float t, float tension, float bias) {
  return HermiteOf(host::Vec2{p, 0}, host::Vec2{a, 0}, host::Vec2{b, 0}, host::Vec2{q, 0}, t, tension, bias).x;
}
host::Vec2 CalculateHermite(host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2 q, float t, float tension, float bias) {
  return HermiteOf(p, a, b, q, t, tension, bias);
}
host::Vec3 CalculateHermite(host::Vec3 p, host::Vec3 a, host::Vec3 b, host::Vec3 q, float t, float tension, float bias) {
  return HermiteOf(p, a, b, q, t, tension, bias);
}
float CalculateCatmullRom(float p, float a, float b, float q, float t) {
  return CatmullRomOf(host::Vec2{p, 0}, host::Vec2{a, 0}, host::Vec2{b, 0}, host::Vec2{q, 0}, t).x;
}
host::Vec2 CalculateCatmullRom(host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2 q, float t) {
  return CatmullRomOf(p, a, b, q, t);
}
host::Vec3 CalculateCatmullRom(host::Vec3 p, host::Vec3 a, host::Vec3 b, host::Vec3 q, float t) {
  return CatmullRomOf(p, a, b, q, t);
}

host::Quat CalculateCubic(host::Quat p, host::Quat a, host::Quat b, host::Quat q, float t) {
  // q and -q describe the same rotation, but Slerp and the logarithms tell them apart. The signs
  // must be aligned with p before the tangents are taken, or the path could go the long way round.
  if (host::Quat::Dot(p, q) < 0.0f) q = Negate(q);
  if (host::Quat::Dot(p, a) < 0.0f) a = Negate(a);
  if (host::Quat::Dot(p, b) < 0.0f) b = Negate(b);
  const host::Quat t1 = SquadTangent(a, p, q);
  const host::Quat t2 = SquadTangent(p, q, b);
  return Slerp(Slerp(p, q, t), Slerp(t1, t2, t), 2.0f * t * (1.0f - t));
}

host::Quat Slerp(host::Quat p, host::Quat q, float t) { return SlerpRule(p, q, t, false); }

// Exactly opposite inputs at t = 0.5 add up to zero, which Normalize turns into the identity.
host::Quat Nlerp(host::Quat p, host::Quat q, float t) { return Normalize(Add(Scale(p, 1.0f - t), Scale(q, t))); }

host::Quat Normalize(host::Quat q) {
  const float length = std::sqrt(q.w * q.w + q.z * q.z + q.x * q.x + q.y * q.y);
  if (length > 0.0f) return Scale(q, 1.0f / length);
  return host::Quat::Identity();
}

// Here the divisor is the vector's own length, which equals the sine of the half angle only for
// unit input; LnDif normalises first for that reason.
host::Quat Log(host::Quat q) {
  const float theta = VectorLength(q);
  if (static_cast<double>(theta) < 1e-6) return {q.x, q.y, q.z, 0.0f};
  const float k = std::acos(q.w) / theta;
  return {q.x * k, q.y * k, q.z * k, 0.0f};
}

host::Quat Exp(host::Quat q) {
  const float theta = VectorLength(q);
  if (static_cast<double>(theta) < 1e-6) return {q.x, q.y, q.z, std::cos(theta)};
  const float k = std::sin(theta) / theta;
  return {q.x * k, q.y * k, q.z * k, std::cos(theta)};
}

host::Quat LnDif(host::Quat a, host::Quat b) { return Log(Normalize(a.Inverse() * b)); }

// A quarter of the summed logs is applied backwards from center. Both logs are measured from
// center, so its result is multiplied on the left by center to return to the outer frame.
host::Quat SquadTangent(host::Quat before, host::Quat center, host::Quat after) {
  const host::Quat l1 = LnDif(center, before);
  const host::Quat l2 = LnDif(center, after);
  return center * Exp(Scale(Add(l1, l2), -0.25f));
}

host::Quat GetQuatConjugate(host::Quat q) { return {-q.x, -q.y, -q.z, q.w}; }

// The sign is positive when the cross product of from and to points against up, and also when side
// is exactly 0. For from = x, to = y and up = z the result is negative.
float SignedAngle(host::Vec3 from, host::Vec3 to, host::Vec3 up) {
  const host::Vec3 n = (to - from).Normalized();
  const float side = host::Vec3::Dot(from, host::Vec3::Cross(up, n));
  return host::Vec3::Angle(from, to) * (side >= 0.0f ? 1.0f : -1.0f);
}

float ClampAngle(float angle, float min, float max) {
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  // std::clamp needs its low bound first, so swapped limits are put in order here. An angle of 370
  // has already become 10 by this point.
  return std::clamp(angle, std::fmin(min, max), std::fmax(min, max));
}

}  // namespace CMath

namespace X32556::MathUtils {

host::Vec3 Multiply(host::Vec3 v1, host::Vec3 v2) { return host::Vec3::Scale(v1, v2); }
host::Vec3 RotateAroundPoint(host::Quat angle, host::Vec3 point, host::Vec3 pivot) {
  return angle * (point - pivot) + pivot;
}
// Bounds are inclusive; if min exceeds max on an axis, no point is inside.
bool IsInsideRange(host::Vec2 point, host::Vec2 min, host::Vec2 max) {
  return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y;
}
bool IsInsideRange(host::Vec3 point, host::Vec3 min, host::Vec3 max) {
  return min.x <= point.x && point.x <= max.x && min.y <= point.y && point.y <= max.y && min.z <= point.z &&
         point.z <= max.z;
}
float GetLength(host::Quat q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }
host::Quat GetConjugate(host::Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
// Each channel is compared on its own and strictly, so a maxDist of 0 matches nothing, not even
// equal colours.
bool IsCloseTo(host::Color c, host::Color other, float maxDist) {
  return IsCloseToNoAlpha(c, other, maxDist) && std::fabs(c.a - other.a) < maxDist;
}
bool IsCloseToNoAlpha(host::Color c, host::Color other, float maxDist) {
  return std::fabs(c.r - other.r) < maxDist && std::fabs(c.g - other.g) < maxDist && std::fabs(c.b - other.b) < maxDist;
}
host::Quat GetLog(host::Quat q) { return GetLogRule(q, false); }
host::Quat GetExp(host::Quat q) { return GetExpRule(q, false); }
host::Quat Slerp(host::Quat p, host::Quat q, float t) { return SlerpRule(p, q, t, false); }
host::Quat GetQuaternionSquad(float t, host::Quat q0, host::Quat q1, host::Quat a0, host::Quat a1) {
  return SquadRule(t, q0, q1, a0, a1, false);
}
host::Quat GetSquadIntermediate(host::Quat q0, host::Quat q1, host::Quat q2) {
  return IntermediateRule(q0, q1, q2, false);
}
float Ease(float t, float k1, float k2) { return EaseRule(t, k1, k2); }

}  // namespace X32556::MathUtils

// Expanded once in each of two namespaces, with the threshold flag set to true. Parameter lists
// must stay in step with the declaration macro in the header: a change made here alone would
// compile as a new overload and leave the declared function undefined at link time.
#define KOVRA_QUAT_TOOLBOX_DEFINITIONS                                                               \
  float GetQuatLength(host::Quat q) { return X32556::MathUtils::GetLength(q); }                    \
  host::Quat GetQuatConjugate(host::Quat q) { return X32556::MathUtils::GetConjugate(q); }         \
  host::Quat GetQuatLog(host::Quat q) { return GetLogRule(q, true); }                              \
  host::Quat GetQuatExp(host::Quat q) { return GetExpRule(q, true); }                              \
  host::Quat GetQuatSquad(float t, host::Quat q0, host::Quat q1, host::Quat a0, host::Quat a1) {   \
    return SquadRule(t, q0, q1, a0, a1, true);                                                     \
  }                                                                                                \
  host::Quat GetSquadIntermediate(host::Quat q0, host::Quat q1, host::Quat q2) {                   \
    return IntermediateRule(q0, q1, q2, true);                                                     \
  }                                                                                                \
  float Ease(float t, float k1, float k2) { return EaseRule(t, k1, k2); }                          \
  host::Quat Slerp(host::Quat p, host::Quat q, float t) { return SlerpRule(p, q, t, true); }

namespace G654653::MathUtils {
KOVRA_QUAT_TOOLBOX_DEFINITIONS
}  // namespace G654653::MathUtils

namespace G7782::MathUtils {
KOVRA_QUAT_TOOLBOX_DEFINITIONS
}  // namespace G7782::MathUtils

#undef KOVRA_QUAT_TOOLBOX_DEFINITIONS

}  // namespace Kovra::Mathx
