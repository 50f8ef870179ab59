#pragma once

#include "host/math/plane.h"
#include "host/math/ray.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"

// 3D projections onto lines, segments and planes, grid rounding and wrapping.
namespace Kovra::Mathx::G654653::MathHelper {

float InverseLerpNoClamp(float from, float to, float value);
host::Vec3 VectorInDirection(host::Vec3 sourceVector, host::Vec3 direction);
host::Vec3 ClosestPointOnPlane(host::Vec3 point, const host::Plane& plane);
float DistanceToRay(host::Vec3 X0, const host::Ray& ray);
// Closest points of the segments linePoint + lineVec·[0, 1]; false (both zero) when parallel.
bool ClosestPointsOnTwoLines(host::Vec3& closestPointLine1, host::Vec3& closestPointLine2, host::Vec3 linePoint1,
                             host::Vec3 lineVec1, host::Vec3 linePoint2, host::Vec3 lineVec2);
// 0 on the segment, 1 beyond the first point, 2 beyond the second.
int PointOnWhichSideOfLineSegment(host::Vec3 linePoint1, host::Vec3 linePoint2, host::Vec3 point);
host::Vec3 ProjectPointOnLine(host::Vec3 linePoint, host::Vec3 lineVec, host::Vec3 point);
host::Vec3 ProjectPointOnLineSegment(host::Vec3 linePoint1, host::Vec3 linePoint2, host::Vec3 point);
host::Vec3 ClosestPointOnLine(const host::Ray& ray, host::Vec3 lineStart, host::Vec3 lineEnd);
// Rounded to the grid with halves to the even neighbour.
float RoundFloat(float value, float gridScale);
host::Vec3 RoundVector3(host::Vec3 v);
host::Vec3 RoundVector3(host::Vec3 v, float gridScale);
host::Vec2 RoundVector2(host::Vec3 v);
host::Vec2 RoundVector2(host::Vec2 v, float gridScale);
host::Vec3 VectorAbs(host::Vec3 v);
int Wrap(int i, int range);
float Wrap(float i, float range);
// Into (-180, 180].
float WrapAngle(float angle);
bool PlaneEqualsLooser(const host::Plane& a, const host::Plane& b);
bool IsVectorInteger(host::Vec3 v);
bool IsVectorOnGrid(host::Vec3 position, host::Vec3 mask, float gridScale);

}  // namespace Kovra::Mathx::G654653::MathHelper

// 2D segment geometry.
namespace Kovra::Mathx::MathUtil {

float LinearProportion(float x, float x1, float y1, float x2, float y2);
float CrossProduct(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3);
bool DoLinesIntersect(host::Vec2 line1P1, host::Vec2 line1P2, host::Vec2 line2P1, host::Vec2 line2P2);
// lines_intersect is false for parallel lines, which have no crossing point.
void FindIntersection(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, bool& lines_intersect,
                      bool& segments_intersect, host::Vec2& intersection, host::Vec2& close_p1, host::Vec2& close_p2);
float FindDistanceToSegment(host::Vec2 pt, host::Vec2 p1, host::Vec2 p2, host::Vec2& closest);
float FindDistanceBetweenSegments(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, host::Vec2& close1,
                                  host::Vec2& close2);

}  // namespace Kovra::Mathx::MathUtil

namespace Kovra::Mathx::Geometry {

// Into [0, 360).
float NormaliseAngleDegrees(float angle);
// Into [0, 2π).
float NormaliseAngleRadians(float angle);
// Where the ray's line meets the plane, also behind the origin; false only when the
// ray runs along the plane.
bool IntersectRayWithPlane(host::Vec3& hitPoint, const host::Ray& ray, host::Vec3 planePoint, host::Vec3 planeNormal);
host::Vec3 RandomOnXZCircle();

}  // namespace Kovra::Mathx::Geometry
