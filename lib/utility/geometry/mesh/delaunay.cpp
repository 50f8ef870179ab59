#include "lib/utility/geometry/mesh/delaunay.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "host/log/log.h"
#include "host/math/scalar.h"
#include "lib/utility/geometry/shapes/lines.h"

namespace Kovra::Pemdra::Triangulate {
namespace {

enum class CircleResult { Outside, Inside, InsideUnbounded, Coincident };

enum class CircleShape { Finite, Unbounded, Coincident };

// A triangle's XY circumcircle; it depends on the corners alone, so it is worked out
// once per triangle rather than once per point tested against it.
struct Circumcircle {
  CircleShape shape = CircleShape::Finite;
  host::Vec3 circle;  // centre x, centre y, radius
  float rsqr = 0.0f;
};

Circumcircle CircleOf(const MMTriangle3D& t) {
  const float eps = host::Scalar::kEpsilon;
  const float x1 = t.a.x, y1 = t.a.y, x2 = t.b.x, y2 = t.b.y, x3 = t.c.x, y3 = t.c.y;
  if (std::fabs(y1 - y2) < eps && std::fabs(y2 - y3) < eps) return {CircleShape::Coincident, {}, 0.0f};
  if ((x2 - x1) * (y3 - y1) - (y2 - y1) * (x3 - x1) == 0.0f) return {CircleShape::Unbounded, {}, 0.0f};
  float xc, yc;
  if (std::fabs(y2 - y1) < eps) {
    const float m2 = -(x3 - x2) / (y3 - y2);
    const float mx2 = (x2 + x3) / 2.0f, my2 = (y2 + y3) / 2.0f;
    xc = (x2 + x1) / 2.0f;
    yc = m2 * (xc - mx2) + my2;
  } else {
    const float m1 = -(x2 - x1) / (y2 - y1);
    const float mx1 = (x1 + x2) / 2.0f, my1 = (y1 + y2) / 2.0f;
    if (std::fabs(y3 - y2) < eps) {
      xc = (x3 + x2) / 2.0f;
    } else {
      const float m2 = -(x3 - x2) / (y3 - y2);
      const float mx2 = (x2 + x3) / 2.0f, my2 = (y2 + y3) / 2.0f;
      xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
    }
    yc = m1 * (xc - mx1) + my1;
  }
  const float rsqr = (x2 - xc) * (x2 - xc) + (y2 - yc) * (y2 - yc);
  return {CircleShape::Finite, {xc, yc, std::sqrt(rsqr)}, rsqr};
}

// The circle test proper; circle is written only for Inside and Outside.
CircleResult TestCircle(host::Vec3 p, const Circumcircle& c, host::Vec3& circle) {
  switch (c.shape) {
    case CircleShape::Coincident:
      host::Log::Info("CircumCircle: Points are coincident.");
      return CircleResult::Coincident;
    case CircleShape::Unbounded:
      return CircleResult::InsideUnbounded;
    case CircleShape::Finite:
      break;
  }
  circle = c.circle;
  const float dx = p.x - c.circle.x, dy = p.y - c.circle.y;
  return dx * dx + dy * dy <= c.rsqr ? CircleResult::Inside : CircleResult::Outside;
}

// The edge of a removed triangle; `marked` stands for both ends set to the lowest float.
struct HoleEdge {
  host::Vec3 a, b;
  bool marked = false;
};

}  // namespace

bool circumCircle(host::Vec3 p, const MMTriangle3D& t, host::Vec3& circle) {
  const CircleResult result = TestCircle(p, CircleOf(t), circle);
  return result == CircleResult::Inside || result == CircleResult::InsideUnbounded;
}

std::vector<MMTriangle3D> triangulate(std::vector<host::Vec3>& pxyz) {
  std::stable_sort(pxyz.begin(), pxyz.end(), [](const host::Vec3& l, const host::Vec3& r) { return l.x < r.x; });
  if (pxyz.empty()) return {};
  host::Vec3 min{FLT_MAX, FLT_MAX, FLT_MAX}, max{-FLT_MAX, -FLT_MAX, -FLT_MAX};
  for (const host::Vec3& p : pxyz) {
    min = host::Vec3::Min(min, p);
    max = host::Vec3::Max(max, p);
  }
  const float dx = max.x - min.x, dy = max.y - min.y;
  const float dmax = dx <= dy ? dy : dx;
  const float xmid = (min.x + max.x) * 0.5f, ymid = (min.y + max.y) * 0.5f;
  // Far enough out that its circles do not cut into the hull: a super triangle only
  // twice the extent loses triangles along the hull when its corners are removed.
  const float reach = 20.0f * dmax;
  const MMTriangle3D super({xmid - reach, ymid - reach * 0.5f, 0.0f}, {xmid, ymid + reach, 0.0f},
                           {xmid + reach, ymid - reach * 0.5f, 0.0f});

  // Every triangle ever made, in the order made; `alive` drops the removed ones. Only the
  // ones neither removed nor complete are visited per point, newest first, as the
  // triangle list would be walked from its end.
  std::vector<MMTriangle3D> made{super};
  std::vector<Circumcircle> circles{CircleOf(super)};
  std::vector<char> alive{1};
  made.reserve(2 * pxyz.size() + 8);
  circles.reserve(made.capacity());
  alive.reserve(made.capacity());
  std::vector<size_t> active{0};
  std::vector<HoleEdge> edges;
  std::vector<size_t> stillActive;
  for (const host::Vec3& p : pxyz) {
    edges.clear();
    stillActive.clear();
    for (size_t j = active.size(); j-- > 0;) {
      const size_t index = active[j];
      const MMTriangle3D& t = made[index];
      host::Vec3 circle;
      const CircleResult result = TestCircle(p, circles[index], circle);
      const bool complete =
          (result == CircleResult::Inside || result == CircleResult::Outside) && p.x > circle.x + circle.z;
      if (result == CircleResult::Inside || result == CircleResult::InsideUnbounded) {
        edges.push_back({t.a, t.b});
        edges.push_back({t.b, t.c});
        edges.push_back({t.c, t.a});
        alive[index] = 0;
      } else if (!complete) {
        stillActive.push_back(index);
      }
    }
    // A marked edge no longer equals any real one, so it pairs at most once.
    for (size_t j = 0; j + 1 < edges.size(); ++j) {
      for (size_t k = j + 1; k < edges.size() && !edges[j].marked; ++k) {
        if (edges[k].marked) continue;
        if ((edges[j].a == edges[k].b && edges[j].b == edges[k].a) ||
            (edges[j].a == edges[k].a && edges[j].b == edges[k].b)) {
          edges[j].marked = edges[k].marked = true;
        }
      }
    }
    // The survivors were gathered newest first; the list keeps them oldest first.
    active.assign(stillActive.rbegin(), stillActive.rend());
    for (const HoleEdge& edge : edges) {
      if (edge.marked) continue;
      active.push_back(made.size());
      made.emplace_back(edge.a, edge.b, p);
      circles.push_back(CircleOf(made.back()));
      alive.push_back(1);
    }
  }
  std::vector<MMTriangle3D> result;
  result.reserve(made.size());
  for (size_t i = 0; i < made.size(); ++i) {
    if (alive[i] && !made[i].SharesVertexWith(super)) result.push_back(made[i]);
  }
  return result;
}

}  // namespace Kovra::Pemdra::Triangulate
