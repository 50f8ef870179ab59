#pragma once

#include "host/math/vec2.h"
#include "host/math/vec3.h"

namespace Kovra::Extensions::GeometryExtensions {

host::Vec3 ClosestPointOnLine(host::Vec3 vA, host::Vec3 vB, host::Vec3 vPoint);
// normVBVA and d are the segment's unit direction and length, given by the caller.
host::Vec2 ClosestPointOnLine(host::Vec2 vA, host::Vec2 vB, host::Vec2 normVBVA, float d, host::Vec2 vPoint);
host::Vec2 ClosestPointOnLine(host::Vec2 vA, host::Vec2 vB, host::Vec2 vPoint);
host::Vec3 ClosestPointOnLineUnbounded(host::Vec3 vA, host::Vec3 vB, host::Vec3 vPoint);
// Signed distance in world units from vA along vA -> vB, not a fraction.
float ClosestTOnLine(host::Vec3 vA, host::Vec3 vB, host::Vec3 vPoint);
float PointLineDistance(host::Vec2 v, host::Vec2 w, host::Vec2 p);
// The point written is biased by half a unit per axis away from p1 (a rounding term of
// integer origin); callers wanting the exact crossing use Vector2Extensions.
bool LineIntersection(host::Vec2 p1, host::Vec2 p2, host::Vec2 p3, host::Vec2 p4, host::Vec2& intersection);
bool same_sign(float a, float b);

}  // namespace Kovra::Extensions::GeometryExtensions
