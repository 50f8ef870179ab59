#pragma once

#include "host/math/bounds.h"
#include "host/math/color.h"
#include "host/math/quat.h"
#include "host/math/rect.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Kovra::Extensions::General::GeneralExtensions {

inline constexpr float EPSILON = 0.00001f;
inline constexpr float EPSILON_LOWER = 0.0001f;
inline constexpr float EPSILON_LOWER_2 = 0.001f;

host::Vec3 Abs(host::Vec3 a);
host::Vec3 Multiply(host::Vec3 a, host::Vec3 b);
host::Vec3 Divide(host::Vec3 a, host::Vec3 b);
host::Vec2 Multiply(host::Vec2 a, host::Vec2 b);
host::Vec2 Divide(host::Vec2 a, host::Vec2 b);
// Counter-clockwise by degrees.
host::Vec2 Rotate(host::Vec2 vector, float angle);

host::Color SetAlpha(host::Color color, float alpha);
bool Equals(host::Color32 color, host::Color32 other);
bool NotEquals(host::Color32 color, host::Color32 other);

bool EqualsWithEpsilon(float a, float b);
bool EqualsWithEpsilon(host::Vec3 a, host::Vec3 b);
bool EqualsWithEpsilonLower(host::Vec3 a, host::Vec3 b);
// Within the host's epsilon, the smallest positive float: in practice exact equality.
bool Near(float A, float other);

float SquareDistance(host::Vec3 source, host::Vec3 to);
float SquareDistance(host::Vec2 source, host::Vec2 to);
float SquareDistanceXZ(host::Vec3 source, host::Vec3 to);
float Distance(host::Vec2 source, host::Vec2 to);
float magnitudeXZ(host::Vec3 source);
float DistanceXZ(host::Vec3 source, host::Vec3 to);

// Ties fall through to the later axes.
float GetSmallestExtent(const host::Bounds& bounds);
float GetLargestExtent(const host::Bounds& bounds);

host::Rect ExpandFromCenter(const host::Rect& rect, float expansion);
// Edges included.
bool Overlaps(const host::Rect& A, const host::Rect& other);
// 0 when they overlap (edges excluded), else the gap between them.
float Distance(const host::Rect& a, const host::Rect& other);

// Each Euler angle kept within its limit of 0, turning either way.
host::Quat ClampAxisRotation(host::Quat _source, host::Vec3 _clampVector);

}  // namespace Kovra::Extensions::General::GeneralExtensions
