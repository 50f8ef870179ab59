#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/render/mesh.h"

namespace Kovra::Mathx::Hull {

// A directed edge: (a, b) and (b, a) differ.
struct Line {
  int32_t a = 0;
  int32_t b = 0;
  Line() = default;
  Line(int32_t a_, int32_t b_) : a(a_), b(b_) {}
  friend bool operator==(const Line&, const Line&) = default;
};

enum class PointPosition { Left = 0, Right = 1, Colinear = 2 };

// The mesh gets every given vertex and the triangles of their 3D convex hull: a closed
// surface facing outwards, also where many points share a face, listed breadth-first
// from the lowest point's outline edge as a gift wrap meets them. A flat set gives its
// outline from both sides, points on one line no triangles. Normals and bounds are
// recalculated. Fewer than three points only log a warning.
void MakeConvexHull(host::Mesh& mesh, const std::vector<host::Vec3>& vertices);
int FindGiftWrapTriangle(int a, int b, const std::vector<host::Vec3>& vertices);
PointPosition GetPointPosition(host::Vec2 a, host::Vec2 b, host::Vec2 p);
PointPosition GetPointPosition(host::Vec3 a, host::Vec3 b, host::Vec3 c, host::Vec3 p);

}  // namespace Kovra::Mathx::Hull

template <>
struct std::hash<Kovra::Mathx::Hull::Line> {
  size_t operator()(const Kovra::Mathx::Hull::Line& line) const noexcept {
    return std::hash<uint64_t>{}((static_cast<uint64_t>(static_cast<uint32_t>(line.a)) << 32) |
                                 static_cast<uint32_t>(line.b));
  }
};
