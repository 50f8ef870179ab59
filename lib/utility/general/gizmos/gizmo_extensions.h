#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "host/math/bounds.h"
#include "host/math/mat4.h"
#include "host/math/quat.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/camera.h"
#include "host/debug/gizmos.h"
#include "host/scene/transform.h"

// Debug shapes composed from the gizmo drawer's lines, rays and spheres. They draw only
// inside a gizmo pass, in the current colour (DrawAxis sets its own).
namespace Kovra::Debugx::GizmoExtensions {

extern const std::array<host::Vec3, 7> ArrowPoints;
extern const std::array<host::Vec3, 6> BlockingPoints;
extern const std::array<host::Vec3, 4> SquarePoints;
extern const std::array<host::Vec3, 3> TrianglePoints;

// Stored only.
host::Camera* GizmoCamera();
void SetGizmoCamera(host::Camera* camera);
constexpr bool IsGizmoCamera() { return false; }

// The placed forms multiply the triangle and arrow points by s before placing them by
// TRS(p, r, s), so those outlines grow with s squared; a scale of 0 or less (or NaN)
// draws a vanishing outline.
void DrawTriangle(host::Vec3 p, host::Quat r, float s);
void DrawTriangle(const host::Mat4& m);
void DrawArrow(host::Vec3 p, host::Quat r, float s);
void DrawArrow(const host::Mat4& m);
void DrawSquare(host::Vec3 p, host::Quat r, float s);
void DrawBlock(host::Vec3 p, host::Quat r, float s);
void DrawBlock(const host::Mat4& m);
void DrawBounds(const host::Bounds& b);

// A rotated rectangle: anything with Corners() giving its four corners in order.
template <class RotatedRect>
void DrawMMRect(RotatedRect& rect) {
  const auto& corners = rect.Corners();
  for (size_t i = 0; i < 4; ++i) {
    const host::Vec2 a = corners[i];
    const host::Vec2 b = corners[(i + 1) % 4];
    host::Gizmos::DrawLine({a.x, a.y, 0.0f}, {b.x, b.y, 0.0f});
  }
}

void DrawCross(host::Vec3 v, float s);
void DrawCross(const host::Transform& t, float s);
void DrawCross(std::span<const host::Vec3> v, float s);
// Dashes of the given length (shortened so that whole ones would fill the line) with
// gaps; a gap of 0 is as long as a dash.
void DrawDashedLine(host::Vec3 p1, host::Vec3 p2, float length, float gapLength);
// extents is the full size on x and z; y is not used.
void DrawWireSquare(host::Vec3 pos, host::Vec3 extents);
// Spanned by the transform's right and up axes, the world's without a transform.
void DrawWireSquareXY(host::Vec3 pos, host::Vec3 extents, const host::Transform* transform);
void DrawWireCircle(host::Vec3 pos, float r);
void DrawWireCircleXZ(host::Vec3 pos, float r);
void DrawPlane(host::Vec3 pos, host::Vec3 normal, float scale);
// Blue forward, green up, red right; leaves the colour red.
void DrawAxis(const host::Transform& t, float scale);
void DrawLineArray(const std::vector<host::Vec3>* line);
void DrawWireCapsule(host::Vec3 apos, float aradius, host::Vec3 bpos, float bradius);
// A ring of markers around the collider of the transform's object, facing out (dir 0),
// in (1) or along the ring (2). Without a collider or with a count below 1 it draws
// nothing.
void DrawCircleArray(const host::Transform& transform, float drawscale, int32_t dir, int32_t count, bool arrow);

}  // namespace Kovra::Debugx::GizmoExtensions
