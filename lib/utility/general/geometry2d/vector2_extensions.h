#pragma once

#include <cstdint>
#include <span>

#include "host/math/vec2.h"
#include "host/math/vec3.h"

// 2D geometry; arrays and lists of points are both taken as spans.
namespace Kovra::Extensions::Vector2Extensions {

bool Approximately(host::Vec2 v, host::Vec2 other);
host::Vec2 Limit(host::Vec2 thiz, float magnitudeMax);
float SqDistance(host::Vec2 a, host::Vec2 b);
float SqrMagnitude(host::Vec2 a);

// Strictly left of the directed line a to b; a point on the line is not left.
bool IsLeft(host::Vec2 a, host::Vec2 b, host::Vec2 c);
bool IsLeft(float x1, float y1, float x2, float y2, float x3, float y3);
bool IsLeftXY(host::Vec3 a, host::Vec3 b, host::Vec3 c);
bool IsLeftXZ(host::Vec3 a, host::Vec3 b, host::Vec3 c);
bool IsLeftYZ(host::Vec3 a, host::Vec3 b, host::Vec3 c);

// Segment p1-p2 against p3-p4, end points included; the exact crossing is written only
// on success. Parallel and collinear segments do not intersect.
bool LineIntersection(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, host::Vec2& intersection);
bool LineIntersection(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      host::Vec2& intersection);
// On two components of 3D points; the third component of intersection keeps its value.
bool LineIntersectionXY(host::Vec3 p1, host::Vec3 p2, host::Vec3 p3, host::Vec3 p4, host::Vec3& intersection);
bool LineIntersectionXZ(host::Vec3 p1, host::Vec3 p2, host::Vec3 p3, host::Vec3 p4, host::Vec3& intersection);
bool LineIntersectionYZ(host::Vec3 p1, host::Vec3 p2, host::Vec3 p3, host::Vec3 p4, host::Vec3& intersection);

// Points where the infinite line through point1 and point2 meets the circle: 0, 1 or 2.
// Both points are always written, NaN where there is none.
int32_t FindLineCircleIntersections(float cx, float cy, float radius, host::Vec2 point1, host::Vec2 point2,
                                    host::Vec2& intersection1, host::Vec2& intersection2);
bool TestLineAgainstCircle(host::Vec2 point1, host::Vec2 point2, host::Vec2 center, float radius);
host::Vec2 ClosestPointOnCircle(host::Vec2 pos, host::Vec2 center, float radius);

host::Vec2 ClosestPointOnLineToPoint(host::Vec2 p, host::Vec2 a, host::Vec2 b);
float PointToLineDistanceSq(host::Vec2 p, host::Vec2 a, host::Vec2 b);
float PointToLineDistanceSq(host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2& closestPointOnLine);
float PointToLineDistance(host::Vec2 p, host::Vec2 a, host::Vec2 b);
float PointToLineDistance(host::Vec2 p, host::Vec2 a, host::Vec2 b, host::Vec2& closestPointOnLine);
float LineToLineDistance(host::Vec2 aStart, host::Vec2 aEnd, host::Vec2 bStart, host::Vec2 bEnd, host::Vec2& aClose,
                         host::Vec2& bClose);

host::Vec2 GetMin(std::span<const host::Vec2> l);
host::Vec2 GetMax(std::span<const host::Vec2> l);
float CalculateTotalLength(std::span<const host::Vec2> l);

}  // namespace Kovra::Extensions::Vector2Extensions
