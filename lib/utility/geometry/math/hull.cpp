#include "lib/utility/geometry/math/hull.h"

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

host::Vec2 Flat(host::Vec3 v) { return {v.x, v.y}; }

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
  int candidate = -1;
  const host::Vec3 A = vertices[static_cast<size_t>(a)];
  const host::Vec3 B = vertices[static_cast<size_t>(b)];
  const int count = static_cast<int>(vertices.size());
  for (int i = 0; i < count; ++i) {
    if (i == a || i == b) continue;
    if (candidate == -1) {
      candidate = i;
    } else if (GetPointPosition(A, B, vertices[static_cast<size_t>(candidate)], vertices[static_cast<size_t>(i)]) ==
               PointPosition::Left) {
      candidate = i;
    }
  }
  return candidate;
}

void MakeConvexHull(host::Mesh& mesh, const std::vector<host::Vec3>& vertices) {
  if (vertices.size() < 3) {
    host::Log::Warning("Can't find hull of less than 3 points");
    return;
  }
  const int count = static_cast<int>(vertices.size());
  int first = 0;
  for (int i = 1; i < count; ++i) {
    if (vertices[static_cast<size_t>(i)].y < vertices[static_cast<size_t>(first)].y) first = i;
  }
  int second = first == 0 ? 1 : 0;
  for (int j = 1; j < count; ++j) {
    if (j == first || j == second) continue;
    if (GetPointPosition(Flat(vertices[static_cast<size_t>(first)]), Flat(vertices[static_cast<size_t>(second)]),
                         Flat(vertices[static_cast<size_t>(j)])) == PointPosition::Left) {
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
    const int c = FindGiftWrapTriangle(edge.a, edge.b, vertices);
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
