/*
 * Builds debug shapes out of gizmo lines, rays and wire spheres. Flat shapes are unit outlines
 * placed by a matrix and closed by DrawOutline; circles step round an angle, and DrawCircleArray
 * places arrows or blocks around a collider. Most helpers use whatever colour is current, but
 * DrawAxis sets its own and does not restore the old one. The gizmo camera is kept in one shared
 * slot.
 */
#include "lib/utility/general/gizmos/gizmo_extensions.h"

#include <cmath>
#include <limits>

#include "host/math/color.h"
#include "host/render/box_collider.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "lib/utility/general/vectors/vector3_extensions.h"

namespace Kovra::Debugx::GizmoExtensions {

using host::Gizmos;
using host::Mat4;
using host::Quat;
using host::Vec3;

// Outlines are listed in drawing order and span -0.5 to 0.5, so a matrix scale equals the finished
// size. The arrow lies in the XZ plane with its tip towards +Z, matching the forward axis that
// LookRotation aims.
const std::array<Vec3, 7> ArrowPoints{Vec3{0, 0, 0.5f},      Vec3{0.5f, 0, 0},      Vec3{0.125f, 0, 0},
                                      Vec3{0.125f, 0, -0.5f}, Vec3{-0.125f, 0, -0.5f}, Vec3{-0.125f, 0, 0},
                                      Vec3{-0.5f, 0, 0}};
const std::array<Vec3, 6> BlockingPoints{Vec3{0.5f, 0, 0.5f},     Vec3{0.125f, 0, 0.125f}, Vec3{0.125f, 0, -0.5f},
                                         Vec3{-0.125f, 0, -0.5f}, Vec3{-0.125f, 0, 0.125f}, Vec3{-0.5f, 0, 0.5f}};
// This outline lies in the XY plane, while the other three lie in XZ.
const std::array<Vec3, 4> SquarePoints{Vec3{0.5f, 0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{-0.5f, -0.5f, 0},
                                       Vec3{-0.5f, 0.5f, 0}};
const std::array<Vec3, 3> TrianglePoints{Vec3{0, 0, 0.5f}, Vec3{0.5f, 0, -0.5f}, Vec3{-0.5f, 0, -0.5f}};

namespace {

host::Ref<host::Camera>& CameraSlot() {
  // A function-local static is created on first use, so the slot does not depend on initialisation
  // order between source files.
  static host::Ref<host::Camera> camera;
  return camera;
}

// A closed outline: point i to point i + 1, the last back to the first.
void DrawOutline(std::span<const Vec3> points, const Mat4& m, float pointScale) {
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec3 a = m.MultiplyPoint3x4(points[i] * pointScale);
    // The remainder wraps the last index to 0, which closes the shape without repeating its first
    // point.
    const Vec3 b = m.MultiplyPoint3x4(points[(i + 1) % points.size()] * pointScale);
    Gizmos::DrawLine(a, b);
  }
}

float UsableScale(float s) {
  constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
  // Zero, negative and NaN scales all become the smallest positive float, so a bad scale shrinks
  // the shape to a dot instead of mirroring it or spreading NaN.
  return (std::isnan(s) || s <= kSmallest) ? kSmallest : s;
}

// With scalePoints the scale acts twice, on the points and in the matrix. At s = 2 an arrow's tip
// lands 0.5 * 2 * 2 = 2 from p, while a square's corner offset of 0.5 becomes 1.
void DrawPlaced(std::span<const Vec3> points, Vec3 p, Quat r, float s, bool scalePoints) {
  s = UsableScale(s);
  DrawOutline(points, Mat4::TRS(p, r, {s, s, s}), scalePoints ? s : 1.0f);
}

}  // namespace

host::Camera* GizmoCamera() { return CameraSlot().Get(); }
void SetGizmoCamera(host::Camera* camera) { CameraSlot() = camera; }

void DrawTriangle(Vec3 p, Quat r, float s) { DrawPlaced(TrianglePoints, p, r, s, true); }
void DrawTriangle(const Mat4& m) { DrawOutline(TrianglePoints, m, 1.0f); }
void DrawArrow(Vec3 p, Quat r, float s) { DrawPlaced(ArrowPoints, p, r, s, true); }
void DrawArrow(const Mat4& m) { DrawOutline(ArrowPoints, m, 1.0f); }
void DrawSquare(Vec3 p, Quat r, float s) { DrawPlaced(SquarePoints, p, r, s, false); }
void DrawBlock(Vec3 p, Quat r, float s) { DrawPlaced(BlockingPoints, p, r, s, false); }
void DrawBlock(const Mat4& m) { DrawOutline(BlockingPoints, m, 1.0f); }

void DrawBounds(const host::Bounds& b) {
  const Vec3 lo = b.center - b.extents, hi = b.center + b.extents;
  // In the corner index, bit 0 selects high x, bit 1 low y and bit 2 high z. The edge table
  // depends on this order.
  const Vec3 k[8] = {{lo.x, hi.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z},
                     {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}};
  // Each pair differs in a single index bit, so it joins neighbouring corners: four edges on the
  // low z face, four on the high z face, then four between them.
  constexpr int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                 {7, 6}, {6, 4}, {0, 4}, {1, 5}, {3, 7}, {2, 6}};
  for (const auto& edge : kEdges) Gizmos::DrawLine(k[edge[0]], k[edge[1]]);
}

namespace {
void CrossAlong(Vec3 v, float s, Vec3 forward, Vec3 up, Vec3 right) {
  // s is the reach on either side of the centre, so each bar is 2 * s long for unit axes.
  for (Vec3 axis : {forward, up, right}) Gizmos::DrawLine(v + axis * s, v - axis * s);
}
}  // namespace

void DrawCross(Vec3 v, float s) { CrossAlong(v, s, Vec3::Forward(), Vec3::Up(), Vec3::Right()); }
void DrawCross(const host::Transform& t, float s) { CrossAlong(t.Position(), s, t.Forward(), t.Up(), t.Right()); }
void DrawCross(std::span<const Vec3> v, float s) {
  for (Vec3 point : v) DrawCross(point, s);
}

void DrawDashedLine(Vec3 p1, Vec3 p2, float length, float gapLength) {
  Gizmos::DrawDashedLine(p1, p2, length, gapLength);
}

void DrawWireSquare(Vec3 pos, Vec3 extents) {
  namespace V3 = Kovra::Extensions::Vector3Extensions;
  // extents holds full side lengths, hence the halving: (4, 0, 2) puts the corners at pos -/+ (2,
  // 0, 1). The y part is dropped to keep the square level.
  const Vec3 h = Vec3{extents.x, 0.0f, extents.z} / 2.0f;
  const Vec3 a = pos - h, b = pos + h;
  Gizmos::DrawRay(a, V3::Multiply(Vec3::Right(), extents));
  Gizmos::DrawRay(a, V3::Multiply(Vec3::Forward(), extents));
  // The two rays from a and the two from the opposite corner b together make up the four sides.
  Gizmos::DrawRay(b, V3::Multiply(Vec3::Left(), extents));
  Gizmos::DrawRay(b, V3::Multiply(-Vec3::Forward(), extents));
}

void DrawWireSquareXY(Vec3 pos, Vec3 extents, const host::Transform* transform) {
  namespace V3 = Kovra::Extensions::Vector3Extensions;
  const Vec3 h = extents / 2.0f;
  const Vec3 a = pos - h, b = pos + h;
  // Without a live transform the sides follow the world axes.
  const bool present = transform != nullptr && !transform->Object().IsBeingDestroyed();
  const Vec3 right = present ? transform->Right() : Vec3::Right();
  const Vec3 up = present ? transform->Up() : Vec3::Up();
  Gizmos::DrawRay(a, V3::Multiply(right, extents));
  Gizmos::DrawRay(a, V3::Multiply(up, extents));
  Gizmos::DrawRay(b, V3::Multiply(-right, extents));
  Gizmos::DrawRay(b, V3::Multiply(-up, extents));
}

namespace {
// Points around pos, theta accumulated in single precision; the first point only starts
// the outline.
template <class Place>
void DrawPolygon(float r, float step, bool includeEnd, Place&& place) {
  float px = 0.0f, py = 0.0f;
  constexpr float kTwoPi = 6.2831855f;
  for (float theta = 0.0f; includeEnd ? theta <= kTwoPi : theta < kTwoPi; theta += step) {
    const float cx = std::cos(theta) * r;
    const float cy = std::sin(theta) * r;
    // px == 0 stands for no previous point, so the first pass draws nothing. A radius of 0
    // therefore draws nothing at all.
    if (px != 0.0f) Gizmos::DrawLine(place(cx, cy), place(px, py));
    px = cx;
    py = cy;
  }
}
}  // namespace

void DrawWireCircle(Vec3 pos, float r) {
  // The step is an eighth of a turn, so the circle is a coarse polygon in the XY plane.
  DrawPolygon(r, 0.7853982f, false, [&](float x, float y) { return pos + Vec3{x, y, 0.0f}; });
}

void DrawWireCircleXZ(Vec3 pos, float r) {
  // A finer step of 15 degrees, with the polygon's second coordinate mapped to z to lay it flat.
  DrawPolygon(r, 0.2617994f, true, [&](float x, float y) { return pos + Vec3{x, 0.0f, y}; });
}

// Shows only the normal, at a tenth of scale: a unit normal with scale 5 gives a ray 0.5 long.
void DrawPlane(Vec3 pos, Vec3 normal, float scale) { Gizmos::DrawRay(pos, normal * scale * 0.1f); }

void DrawAxis(const host::Transform& t, float scale) {
  const Vec3 position = t.Position();
  Gizmos::SetColor(host::Color::Blue());
  Gizmos::DrawRay(position, t.Forward() * scale);
  Gizmos::SetColor(host::Color::Green());
  Gizmos::DrawRay(position, t.Up() * scale);
  // Red remains the current colour on return, so callers must set theirs again before drawing
  // more.
  Gizmos::SetColor(host::Color::Red());
  Gizmos::DrawRay(position, t.Right() * scale);
}

void DrawLineArray(const std::vector<Vec3>* line) {
  if (line == nullptr) return;
  // Joins neighbouring points without closing the path; fewer than two points draw nothing.
  for (size_t i = 1; i < line->size(); ++i) Gizmos::DrawLine((*line)[i - 1], (*line)[i]);
}

void DrawWireCapsule(Vec3 apos, float aradius, Vec3 bpos, float bradius) {
  Gizmos::DrawWireSphere(apos, aradius);
  Gizmos::DrawWireSphere(bpos, bradius);
  const Vec3 n = (bpos - apos).Normalized();
  // c1 is perpendicular to the capsule's axis n, and c2 to both, giving two side directions at
  // right angles.
  const Vec3 c1 = Vec3::Cross(apos, n);
  const Vec3 c2 = Vec3::Cross(n, c1);
  for (Vec3 u : {c1.Normalized(), c2.Normalized()}) {
    // Each end uses its own radius, so unequal radii give a tapered body. The two directions and
    // their opposites make four side lines.
    Gizmos::DrawLine(apos + u * aradius, bpos + u * bradius);
    Gizmos::DrawLine(apos - u * aradius, bpos - u * bradius);
  }
}

void DrawCircleArray(const host::Transform& transform, float drawscale, int32_t dir, int32_t count, bool arrow) {
  const auto* collider = transform.Object().GetComponent<host::Collider>();
  // The ring takes its centre and size from the collider, and a count below 1 must not reach the
  // division for step.
  if (collider == nullptr || count < 1) return;
  const Vec3 centre = collider->WorldBounds().center;
  constexpr float kTwoPi = 6.2831855f;
  const float step = kTwoPi / static_cast<float>(count);
  const Vec3 up = transform.Up();
  for (float theta = 0.0f; theta <= kTwoPi; theta += step) {
    const Mat4 ellipse = Mat4::TRS(centre, transform.Rotation(), collider->WorldBounds().extents);
    // A unit circle point scaled by the bounds' extents lands on an ellipse fitted to the
    // collider. Theta 0 is on the transform's forward side.
    const Vec3 q = ellipse.MultiplyPoint3x4({std::sin(theta), 0.0f, std::cos(theta)});
    // A dir outside 0 to 2 keeps this matrix, so the shape is drawn at the centre, scaled by the
    // extents, instead of on the ring.
    Mat4 m = ellipse;
    const Vec3 s{drawscale, drawscale, drawscale};
    // The shapes point along +Z, so looking along q - centre turns them outwards, and the reverse
    // for dir 1 turns them inwards.
    if (dir == 0) m = Mat4::TRS(q, Quat::LookRotation(q - centre, up), s);
    if (dir == 1) m = Mat4::TRS(q, Quat::LookRotation(centre - q, up), s);
    // The cross product is tangent to the ring. For an upright transform, a mark on the +Z side
    // faces +X, the way theta advances.
    if (dir == 2) m = Mat4::TRS(q, Quat::LookRotation(Vec3::Cross(centre - q, up), Vec3::Up()), s);
    if (arrow) {
      DrawArrow(m);
    } else {
      DrawBlock(m);
    }
  }
}

}  // namespace Kovra::Debugx::GizmoExtensions
