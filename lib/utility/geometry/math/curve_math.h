#pragma once

#include "host/math/color.h"
#include "host/math/quat.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

// Cubic curve evaluation and quaternion calculus. The four control values of a curve
// are p, a, b, q with t running from 0 to 1.
namespace Kovra::Mathx::CMath {

host::Vec3 CalculateBezier(float t, host::Vec3 p, host::Vec3 a, host::Vec3 b, host::Vec3 q);
host::Vec2 CalculateBezier(float t, host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2 q);
// A Bezier from p to b whose first control value is q and the second a.
float CalculateCubic(float p, float a, float b, float q, float t);
float CalculateHermite(float p, float a, float b, float q, float t, float tension, float bias);
host::Vec2 CalculateHermite(host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2 q, float t, float tension, float bias);
host::Vec3 CalculateHermite(host::Vec3 p, host::Vec3 a, host::Vec3 b, host::Vec3 q, float t, float tension, float bias);
float CalculateCatmullRom(float p, float a, float b, float q, float t);
host::Vec2 CalculateCatmullRom(host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2 q, float t);
host::Vec3 CalculateCatmullRom(host::Vec3 p, host::Vec3 a, host::Vec3 b, host::Vec3 q, float t);
inline float SmoothStep(float v) { return v * v * (3.0f - 2.0f * v); }
// Squad from p to q; a is the key before p and b the key after q.
host::Quat CalculateCubic(host::Quat p, host::Quat a, host::Quat b, host::Quat q, float t);

// No shortest-path flip and no renormalisation: callers flip first when they need it.
host::Quat Slerp(host::Quat p, host::Quat q, float t);
host::Quat Nlerp(host::Quat p, host::Quat q, float t);
host::Quat Normalize(host::Quat q);
host::Quat Log(host::Quat q);
host::Quat Exp(host::Quat q);
host::Quat LnDif(host::Quat a, host::Quat b);
host::Quat SquadTangent(host::Quat before, host::Quat center, host::Quat after);
host::Quat GetQuatConjugate(host::Quat q);
float SignedAngle(host::Vec3 from, host::Vec3 to, host::Vec3 up);
// Unwinds one turn either way, then clamps into [min, max].
float ClampAngle(float angle, float min, float max);

}  // namespace Kovra::Mathx::CMath

namespace Kovra::Mathx::X32556::MathUtils {

host::Vec3 Multiply(host::Vec3 v1, host::Vec3 v2);
host::Vec3 RotateAroundPoint(host::Quat angle, host::Vec3 point, host::Vec3 pivot);
bool IsInsideRange(host::Vec2 point, host::Vec2 min, host::Vec2 max);
bool IsInsideRange(host::Vec3 point, host::Vec3 min, host::Vec3 max);
float GetLength(host::Quat q);
host::Quat GetConjugate(host::Quat q);
bool IsCloseTo(host::Color c, host::Color other, float maxDist);
bool IsCloseToNoAlpha(host::Color c, host::Color other, float maxDist);
host::Quat GetLog(host::Quat q);
host::Quat GetExp(host::Quat q);
host::Quat Slerp(host::Quat p, host::Quat q, float t);
host::Quat GetQuaternionSquad(float t, host::Quat q0, host::Quat q1, host::Quat a0, host::Quat a1);
host::Quat GetSquadIntermediate(host::Quat q0, host::Quat q1, host::Quat q2);
// Sine-in, linear, sine-out profile; needs 0 ≤ k1 ≤ k2 ≤ 1 and gives 1 from t = 1 on
// even when the ease-out is empty (k2 = 1).
float Ease(float t, float k1, float k2);

}  // namespace Kovra::Mathx::X32556::MathUtils

// The same quaternion toolbox under other names; their thresholds are compared in
// double precision.
#define KOVRA_QUAT_TOOLBOX_DECLARATIONS                                                  \
  float GetQuatLength(host::Quat q);                                                   \
  host::Quat GetQuatConjugate(host::Quat q);                                           \
  host::Quat GetQuatLog(host::Quat q);                                                 \
  host::Quat GetQuatExp(host::Quat q);                                                 \
  host::Quat GetQuatSquad(float t, host::Quat q0, host::Quat q1, host::Quat a0, host::Quat a1); \
  host::Quat GetSquadIntermediate(host::Quat q0, host::Quat q1, host::Quat q2);        \
  float Ease(float t, float k1, float k2);                                             \
  host::Quat Slerp(host::Quat p, host::Quat q, float t);

namespace Kovra::Mathx::G654653::MathUtils {
KOVRA_QUAT_TOOLBOX_DECLARATIONS
}  // namespace Kovra::Mathx::G654653::MathUtils

namespace Kovra::Mathx::G7782::MathUtils {
KOVRA_QUAT_TOOLBOX_DECLARATIONS
}  // namespace Kovra::Mathx::G7782::MathUtils

#undef KOVRA_QUAT_TOOLBOX_DECLARATIONS
