/*
 * Draws flat outlines and markers as debug lines. Every shape is broken into straight segments
 * that end in Line, so the duration and depth arguments there apply to all of them. Curves are
 * sampled point by point, each joined to the one before, and the overloads without a colour
 * forward with white. Nothing is stored between calls, so a shape must be drawn again each frame
 * to stay visible.
 */
#include <cmath>

#include "host/debug/gizmos.h"
#include "lib/utility/geometry/curves/fast_bounds_2d.h"
#include "lib/utility/geometry/curves/util.h"

namespace Kovra::Utils::G7782::Util {
namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

void Line(host::Vec3 s, host::Vec3 e, host::Color color) { host::DebugDraw::DrawLine(s, e, color, 0.0f, false); }

void Outline(float xMin, float yMin, float xMax, float yMax, float z, host::Color color) {
  const host::Vec3 topLeft{xMin, yMax, z}, topRight{xMax, yMax, z}, bottomLeft{xMin, yMin, z},
      bottomRight{xMax, yMin, z};
  Line(topLeft, topRight, color);
  Line(topRight, bottomRight, color);
  Line(bottomRight, bottomLeft, color);
  Line(bottomLeft, topLeft, color);
}

}  // namespace

void DrawDebugPoint(host::Vec3 p, host::Color color, float r) {
  Line({p.x - r, p.y, p.z}, {p.x + r, p.y, p.z}, color);
  Line({p.x, p.y - r, p.z}, {p.x, p.y + r, p.z}, color);
}
void DrawDebugPoint(host::Vec3 p) { DrawDebugPoint(p, host::Color::White()); }

void DrawDebugLine(host::Vec3 s, host::Vec3 e, host::Color color) { Line(s, e, color); }
void DrawDebugLine(host::Vec3 s, host::Vec3 e) { Line(s, e, host::Color::White()); }

// Each sample after the first is joined to its predecessor, and the last line closes the loop from
// the stored first point. With 32 divisions that makes 31 lines in the loop and one after it.
void DrawDebugEllipse(host::Vec3 p, float rx, float ry, host::Color color, int divisions) {
  float angle = 0.0f;
  const float step = TwoPi / static_cast<float>(divisions);
  host::Vec3 first, previous;
  for (int k = 0; k < divisions; ++k) {
    const host::Vec3 point{p.x + std::cos(angle) * rx, p.y + std::sin(angle) * ry, p.z};
    if (k == 0) {
      first = point;
    } else {
      Line(point, previous, color);
    }
    previous = point;
    angle += step;
  }
  Line(first, previous, color);
}
void DrawDebugEllipse(host::Vec3 p, float rx, float ry) { DrawDebugEllipse(p, rx, ry, host::Color::White()); }
void DrawDebugCircle(host::Vec3 p, float r, host::Color color, int divisions) {
  DrawDebugEllipse(p, r, r, color, divisions);
}
void DrawDebugCircle(host::Vec3 p, float r) { DrawDebugCircle(p, r, host::Color::White()); }

void DrawDebugCapsule2D(host::Vec3 p0, host::Vec3 p1, float r, host::Color color, int divisions) {
  // Equal ends give no direction to orient the caps by, and the shape is then just a circle.
  if (p0 == p1) {
    DrawDebugCircle(p0, r, color, divisions);
    return;
  }
  const host::Vec3 dir = host::Vec3{p1.x - p0.x, p1.y - p0.y, 0.0f}.Normalized();
  const float a = std::atan2(dir.y, dir.x);
  const int half = divisions / 2;
  host::Vec3 firstA, firstB, lastA, lastB;
  if (divisions > 1) {
    float o = 0.0f;
    for (int k = 0; k < half; ++k) {
      // Both caps sweep counter-clockwise from opposite sides. For a capsule along +x, A starts
      // above p0 and goes round behind it, while B starts below p1 and goes round its front.
      const host::Vec3 A{p0.x + r * std::cos(a + o + kHalfPi), p0.y + r * std::sin(a + o + kHalfPi), p0.z};
      const host::Vec3 B{p1.x + r * std::cos(a + o - kHalfPi), p1.y + r * std::sin(a + o - kHalfPi), p1.z};
      if (k == 0) {
        firstA = A;
        firstB = B;
      } else {
        Line(A, lastA, color);
        Line(B, lastB, color);
      }
      lastA = A;
      lastB = B;
      o += kPi / static_cast<float>(half);
    }
  }
  // Because both caps turn the same way, the start of one lies on the same side as the end of the
  // other, so the straight sides join first to last.
  Line(firstA, lastB, color);
  Line(firstB, lastA, color);
}
void DrawDebugCapsule2D(host::Vec3 p0, host::Vec3 p1, float r) {
  DrawDebugCapsule2D(p0, p1, r, host::Color::White());
}

void DrawDebugBounds2D(const host::Bounds& b, host::Color color) {
  const host::Vec3 min = b.Min(), max = b.Max();
  Outline(min.x, min.y, max.x, max.y, b.center.z, color);
}
void DrawDebugBounds2D(const host::Bounds& b) { DrawDebugBounds2D(b, host::Color::White()); }
// These bounds supply only x and y here, so the outline lies at z = 0, unlike the host::Bounds
// version, which uses the centre's z.
void DrawDebugBounds2D(const FastBounds2D& b, host::Color color) { Outline(b.x0, b.y0, b.x1, b.y1, 0.0f, color); }
void DrawDebugBounds2D(const FastBounds2D& b) { DrawDebugBounds2D(b, host::Color::White()); }

void DrawDebugTransform(const host::Transform& t, float r) {
  const host::Vec3 p = t.Position();
  Line(p, p + t.Right().Normalized() * r, host::Color::Red());
  Line(p, p + t.Up().Normalized() * r, host::Color::Green());
  Line(p, p + t.Forward().Normalized() * r, host::Color::Blue());
}

host::Vec3 GetSimpleSplinePoint(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2, float t) {
  // Picks the quadratic Bézier control point that makes the curve pass through p1 at t = 0.5. In
  // one dimension, 0, 3 and 2 give c = 5; halfway, a is 2.5 and b is 3.5, so the result is 3.
  const host::Vec3 c = p1 * 2.0f - (p0 + p2) * 0.5f;
  const host::Vec3 a = host::Vec3::Lerp(p0, c, t);
  const host::Vec3 b = host::Vec3::Lerp(c, p2, t);
  return host::Vec3::Lerp(a, b, t);
}

void DrawDebug3PointSpline(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2, host::Color color, int divisions) {
  if (divisions < 1) return;
  const float step = 1.0f / static_cast<float>(divisions);
  // Starts one step in because p0 already serves as the first previous point. Four divisions
  // sample 0.25, 0.5, 0.75 and 1. Counting segments with an int keeps rounding in t from adding or
  // losing one.
  float t = step;
  host::Vec3 previous = p0;
  for (int i = 0; i < divisions; ++i) {
    const host::Vec3 q = GetSimpleSplinePoint(p0, p1, p2, t);
    Line(previous, q, color);
    previous = q;
    t += step;
  }
}
void DrawDebug3PointSpline(host::Vec3 p0, host::Vec3 p1, host::Vec3 p2) {
  DrawDebug3PointSpline(p0, p1, p2, host::Color::White());
}

void DrawDebugContactPoint(const host::ContactPoint& p, float pointRadius, float normalLength) {
  // A radius or length of zero or less turns that part of the marker off, so either can be drawn
  // alone.
  if (pointRadius > 0.0f) DrawDebugPoint(p.point, host::Color::White(), pointRadius);
  if (normalLength > 0.0f) Line(p.point, p.point + p.normal * normalLength, host::Color::Yellow());
}

void DrawDebugCollisionContacts(const host::Collision& coll, float pointRadius) {
  for (const host::ContactPoint& contact : coll.contacts) DrawDebugContactPoint(contact, pointRadius, 1.0f);
}

}  // namespace Kovra::Utils::G7782::Util
