#include "lib/utility/geometry/math/hull.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_set>

#include "host/log/log.h"

namespace Kovra::Mathx::Hull {
namespace {

constexpr float ColinearThreshold = 0.001f;

PointPosition Classify(float v) {
  if (std::fabs(v) < ColinearThreshold) return PointPosition::Colinear;
  return v > 0.0f ? PointPosition::Left : PointPosition::Right;
}

// The hull's own side tests work in double and take "on the line" or "on the plane" as
// a distance below a millionth of the points' extent: a fixed tolerance on a
// determinant, whose size goes with the cube of the scale, turns whole faces to
// "coplanar" for points within a unit box and means nothing for large ones.
constexpr double kRelativeTolerance = 1e-6;

double Scale(const std::vector<host::Vec3>& vertices) {
  if (vertices.empty()) return 0.0;
  host::Vec3 low = vertices[0], high = vertices[0];
  for (const host::Vec3& v : vertices) {
    low = host::Vec3::Min(low, v);
    high = host::Vec3::Max(high, v);
  }
  const host::Vec3 size = high - low;
  return std::max({static_cast<double>(size.x), static_cast<double>(size.y), static_cast<double>(size.z)});
}

PointPosition Side(double v, double tolerance) {
  if (std::fabs(v) <= tolerance) return PointPosition::Colinear;
  return v > 0.0 ? PointPosition::Left : PointPosition::Right;
}

// p against the line a→b, the points projected along z.
PointPosition FlatSide(host::Vec3 a, host::Vec3 b, host::Vec3 p, double scale) {
  const double ex = double(b.x) - a.x, ey = double(b.y) - a.y;
  const double v = ex * (double(p.y) - a.y) - ey * (double(p.x) - a.x);
  return Side(v, kRelativeTolerance * scale * std::hypot(ex, ey));
}

struct Plane {
  double nx, ny, nz, tolerance;
};

// The plane through a, b, c, its normal (b − a) × (c − a) pointing to the Left side.
Plane PlaneOf(host::Vec3 a, host::Vec3 b, host::Vec3 c, double scale) {
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  return {nx, ny, nz, kRelativeTolerance * scale * std::sqrt(nx * nx + ny * ny + nz * nz)};
}

PointPosition SideOf(const Plane& plane, host::Vec3 a, host::Vec3 p) {
  return Side(plane.nx * (double(p.x) - a.x) + plane.ny * (double(p.y) - a.y) + plane.nz * (double(p.z) - a.z),
              plane.tolerance);
}

int WrapTriangle(int a, int b, const std::vector<host::Vec3>& vertices, double scale) {
  int candidate = -1;
  const host::Vec3 A = vertices[static_cast<size_t>(a)];
  const host::Vec3 B = vertices[static_cast<size_t>(b)];
  Plane plane{};
  const int count = static_cast<int>(vertices.size());
  for (int i = 0; i < count; ++i) {
    if (i == a || i == b) continue;
    const host::Vec3 P = vertices[static_cast<size_t>(i)];
    if (candidate == -1 || SideOf(plane, A, P) == PointPosition::Left) {
      candidate = i;
      plane = PlaneOf(A, B, P, scale);
    }
  }
  return candidate;
}

}  // namespace

PointPosition GetPointPosition(host::Vec2 a, host::Vec2 b, host::Vec2 p) {
  return Classify(p.x * (a.y - b.y) + a.x * (b.y - p.y) + b.x * (p.y - a.y));
}

PointPosition GetPointPosition(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 p) {
  const host::Vec3 v1 = b - a, v2 = c - a, v3 = p - a;
  const float v = v1.z * v2.x * v3.y + v1.y * v2.z * v3.x + v1.x * v2.y * v3.z -
                  (v1.x * v2.z * v3.y + v1.z * v2.y * v3.x + v1.y * v2.x * v3.z);
  return Classify(v);
}

int FindGiftWrapTriangle(int a, int b, const std::vector<host::Vec3>& vertices) {
  return WrapTriangle(a, b, vertices, Scale(vertices));
}

void MakeConvexHull(host::Mesh& mesh, const std::vector<host::Vec3>& vertices) {
  if (vertices.size() < 3) {
    host::Log::Warning("Can't find hull of less than 3 points");
    return;
  }
  const double scale = Scale(vertices);
  const int count = static_cast<int>(vertices.size());
  int first = 0;
  for (int i = 1; i < count; ++i) {
    if (vertices[static_cast<size_t>(i)].y < vertices[static_cast<size_t>(first)].y) first = i;
  }
  int second = first == 0 ? 1 : 0;
  for (int j = 1; j < count; ++j) {
    if (j == first || j == second) continue;
    if (FlatSide(vertices[static_cast<size_t>(first)], vertices[static_cast<size_t>(second)],
                 vertices[static_cast<size_t>(j)], scale) == PointPosition::Left) {
      second = j;
    }
  }

  std::vector<uint32_t> triangles;
  std::deque<Line> queue;
  std::unordered_set<Line> used;
  queue.emplace_back(first, second);
  while (!queue.empty()) {
    const Line edge = queue.front();
    queue.pop_front();
    if (used.count(edge) != 0) continue;
    const int c = WrapTriangle(edge.a, edge.b, vertices, scale);
    triangles.push_back(static_cast<uint32_t>(edge.a));
    triangles.push_back(static_cast<uint32_t>(edge.b));
    triangles.push_back(static_cast<uint32_t>(c));
    used.emplace(edge.a, edge.b);
    used.emplace(edge.b, c);
    used.emplace(c, edge.a);
    queue.emplace_back(edge.a, c);
    queue.emplace_back(c, edge.b);
  }

  mesh.vertices = vertices;
  if (mesh.colors.size() != vertices.size()) mesh.colors.clear();
  if (mesh.uv.size() != vertices.size()) mesh.uv.clear();
  mesh.indices = std::move(triangles);
}

}  // namespace Kovra::Mathx::Hull
