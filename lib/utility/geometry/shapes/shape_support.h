#pragma once

#include <string>

#include "host/math/color.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

// The vector rules the shapes share: approximate equality, side and segment tests and
// the gizmo crosses. Kept in this library (the general helpers build on it, not the
// other way round).
namespace Kovra::Pemdra::ShapeSupport {

// Per component: |a − b| < max(1e-6·max(|a|, |b|), 8 × the smallest float).
bool Approximately(host::Vec2 a, host::Vec2 b);
bool Approximately(host::Vec3 a, host::Vec3 b);
bool Approximately(host::Color a, host::Color b);
bool Approximately(host::Color32 a, host::Color32 b);

// Strictly left of the line a → b.
bool IsLeft(host::Vec2 a, host::Vec2 b, host::Vec2 c);
// The distance between two segments with the pair of closest points.
float LineToLineDistance(host::Vec2 aStart, host::Vec2 aEnd, host::Vec2 bStart, host::Vec2 bEnd, host::Vec2& aClose,
                         host::Vec2& bClose);
// Where the line through linePoint2 along lineVec2 meets the segment linePoint1 +
// lineVec1·[0, 1], for coplanar lines (within planarErrorFactor).
bool LineLineIntersection(host::Vec3& intersection, host::Vec3 linePoint1, host::Vec3 lineVec1, host::Vec3 linePoint2,
                          host::Vec3 lineVec2, float planarErrorFactor, bool includeEndPoints);
// On the segment end1–end2 as seen in the XY plane.
bool IsPointBetweenTwoPoints(host::Vec3 p, host::Vec3 end1, host::Vec3 end2, float floatErrorFactor);
// "(x,y,z)" with each number in its default text form (NumberText::ToTextCurrentLocale).
// The general helpers' vector text is this one.
std::string ToStringBetter(host::Vec3 v);
// The default text of a vector: "(x, y, z)".
std::string ToText(host::Vec3 v);
// Three gizmo lines through position along forward, up and right.
void DrawCross(host::Vec3 position, float size);
// Gizmo circle in the XY plane, 45-degree steps.
void DrawWireCircle(host::Vec3 position, float radius);

}  // namespace Kovra::Pemdra::ShapeSupport
