#include "lib/utility/geometry/math/hull.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "host/log/log.h"
#include "lib/utility/geometry/mesh/mesh_normals.h"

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

// A point with a coordinate that is not a finite number lies on no face: it is left out
// of the hull (and of its extent), as a point inside it would be.
bool Usable(host::Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The extent in double: points near the float range's ends lie farther apart than any float.
double Scale(const std::vector<host::Vec3>& vertices) {
  double extent = 0.0;
  for (float host::Vec3::*axis : {&host::Vec3::x, &host::Vec3::y, &host::Vec3::z}) {
    double low = std::numeric_limits<double>::infinity(), high = -low;
    for (const host::Vec3& v : vertices) {
      if (!Usable(v)) continue;
      low = std::min(low, static_cast<double>(v.*axis));
      high = std::max(high, static_cast<double>(v.*axis));
    }
    if (low <= high) extent = std::max(extent, high - low);
  }
  return extent;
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

// The hull as a closed surface of triangles, each (a, b, c) counter-clockwise seen
// from outside. Wrapping one face at a time cannot do this where four or more points
// share a face: which coplanar point wraps next is a tie that no local rule settles
// consistently, and the faces then overlap or leave holes. Growing the hull point by
// point keeps it closed by construction: a point outside replaces the faces it sees by
// a cone over their rim. A point that comes on a face or an edge (within the tolerance)
// adds nothing, so a flat face is covered by triangles between its corners and those of
// its points that were corners when they came.
struct Face {
  std::array<int, 3> corner;
  std::array<double, 3> normal;  // unit, outwards
  double offset;                 // normal · corner
  bool alive;
};

using Point = std::array<double, 3>;

Point ToPoint(host::Vec3 v) { return {v.x, v.y, v.z}; }
Point Minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
double DotOf(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Point CrossOf(const Point& a, const Point& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double LengthOf(const Point& a) { return std::sqrt(DotOf(a, a)); }

uint64_t EdgeKey(int a, int b) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

class SurfaceBuilder {
 public:
  SurfaceBuilder(const std::vector<Point>& points, double tolerance) : points_(points), tolerance_(tolerance) {}

  void Add(int a, int b, int c) {
    const Point n = CrossOf(Minus(points_[b], points_[a]), Minus(points_[c], points_[a]));
    const double length = LengthOf(n);
    Face face{{a, b, c}, {0, 0, 0}, 0, true};
    // A cone's apex lies beyond the tolerance from every rim line, so faces have a
    // direction; the test only keeps a rounding accident from dividing by zero.
    if (length > 0) {
      face.normal = {n[0] / length, n[1] / length, n[2] / length};
      face.offset = DotOf(face.normal, points_[a]);
    }
    const int index = static_cast<int>(faces_.size());
    faces_.push_back(face);
    for (int k = 0; k < 3; ++k) edges_[EdgeKey(face.corner[k], face.corner[(k + 1) % 3])] = index;
  }

  // Replaces the faces point p sees by the cone from p over their rim.
  void Insert(int p) {
    visible_.clear();
    for (size_t f = 0; f < faces_.size(); ++f) {
      const Face& face = faces_[f];
      if (face.alive && DotOf(face.normal, points_[p]) - face.offset > tolerance_) visible_.push_back(f);
    }
    if (visible_.empty()) return;
    for (const size_t f : visible_) faces_[f].alive = false;
    rim_.clear();
    for (const size_t f : visible_) {
      const Face& face = faces_[f];
      for (int k = 0; k < 3; ++k) {
        const int u = face.corner[k], v = face.corner[(k + 1) % 3];
        const auto across = edges_.find(EdgeKey(v, u));
        if (across != edges_.end() && faces_[static_cast<size_t>(across->second)].alive) rim_.emplace_back(u, v);
      }
    }
    for (const size_t f : visible_) {
      const Face& face = faces_[f];
      for (int k = 0; k < 3; ++k) edges_.erase(EdgeKey(face.corner[k], face.corner[(k + 1) % 3]));
    }
    for (const auto& [u, v] : rim_) Add(u, v, p);
    dead_ += visible_.size();
    // Every later point is tested against every face kept, so the dead ones go once they
    // are the greater part.
    if (2 * dead_ > faces_.size()) Compact();
  }

  void Compact() {
    std::erase_if(faces_, [](const Face& face) { return !face.alive; });
    edges_.clear();
    for (size_t f = 0; f < faces_.size(); ++f) {
      for (int k = 0; k < 3; ++k) {
        edges_[EdgeKey(faces_[f].corner[k], faces_[f].corner[(k + 1) % 3])] = static_cast<int>(f);
      }
    }
    dead_ = 0;
  }

  std::vector<std::array<int, 3>> Triangles() const {
    std::vector<std::array<int, 3>> triangles;
    for (const Face& face : faces_) {
      if (face.alive) triangles.push_back(face.corner);
    }
    return triangles;
  }

 private:
  const std::vector<Point>& points_;
  double tolerance_;
  std::vector<Face> faces_;
  size_t dead_ = 0;
  std::unordered_map<uint64_t, int> edges_;  // directed edge → its face
  std::vector<size_t> visible_;
  std::vector<std::pair<int, int>> rim_;
};

int Farthest(const std::vector<Point>& points, const std::vector<bool>& usable,
             const std::function<double(const Point&)>& distance, double& best) {
  int found = -1;
  best = -1;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!usable[i]) continue;
    const double d = distance(points[i]);
    if (d > best) {
      best = d;
      found = static_cast<int>(i);
    }
  }
  return found;
}

// All points within the tolerance of one plane: the outline of their convex hull in that
// plane, seen from both sides, so the surface is still closed (and encloses nothing).
std::vector<std::array<int, 3>> FlatSurface(const std::vector<Point>& points, const std::vector<bool>& usable,
                                            int origin, const Point& normal, const Point& along, double tolerance) {
  const Point u = {along[0] / LengthOf(along), along[1] / LengthOf(along), along[2] / LengthOf(along)};
  const Point n = {normal[0] / LengthOf(normal), normal[1] / LengthOf(normal), normal[2] / LengthOf(normal)};
  const Point w = CrossOf(n, u);
  struct Flat {
    double x, y;
    int index;
  };
  std::vector<Flat> flat;
  for (size_t i = 0; i < points.size(); ++i) {
    if (!usable[i]) continue;
    const Point d = Minus(points[i], points[static_cast<size_t>(origin)]);
    flat.push_back({DotOf(d, u), DotOf(d, w), static_cast<int>(i)});
  }
  std::sort(flat.begin(), flat.end(), [](const Flat& a, const Flat& b) {
    return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : a.index < b.index);
  });
  // Monotone chain; a turn counts only beyond the tolerance, so points on the outline
  // between two corners are left out.
  auto leftTurn = [&](const Flat& a, const Flat& b, const Flat& c) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    const double cross = ex * (c.y - a.y) - ey * (c.x - a.x);
    return cross > tolerance * std::hypot(c.x - a.x, c.y - a.y);
  };
  std::vector<Flat> outline;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t start = outline.size();
    for (const Flat& p : flat) {
      while (outline.size() >= start + 2 && !leftTurn(outline[outline.size() - 2], outline.back(), p)) outline.pop_back();
      outline.push_back(p);
    }
    outline.pop_back();
    std::reverse(flat.begin(), flat.end());
  }
  // The front as a fan from the first corner, the back as one from the second: fans
  // from one corner would share their inner edges in both directions.
  std::vector<std::array<int, 3>> triangles;
  const size_t m = outline.size();
  for (size_t i = 1; i + 1 < m; ++i) {
    triangles.push_back({outline[0].index, outline[i].index, outline[i + 1].index});
    triangles.push_back({outline[1].index, outline[(i + 2) % m].index, outline[i + 1].index});
  }
  return triangles;
}

std::vector<std::array<int, 3>> HullSurface(const std::vector<host::Vec3>& vertices, int lowest, double scale) {
  std::vector<Point> points;
  std::vector<bool> usable;
  points.reserve(vertices.size());
  usable.reserve(vertices.size());
  for (const host::Vec3& v : vertices) {
    points.push_back(ToPoint(v));
    usable.push_back(Usable(v));
  }
  const double tolerance = kRelativeTolerance * scale;

  // A first tetrahedron as large as the points allow, from the lowest point on.
  const int p0 = lowest;
  double reach = 0;
  const int p1 = Farthest(points, usable, [&](const Point& p) { return LengthOf(Minus(p, points[p0])); }, reach);
  if (reach <= tolerance) return {};
  const Point axis = Minus(points[p1], points[p0]);
  const int p2 = Farthest(
      points, usable, [&](const Point& p) { return LengthOf(CrossOf(axis, Minus(p, points[p0]))) / LengthOf(axis); },
      reach);
  // All on one line: no face encloses anything.
  if (reach <= tolerance) return {};
  const Point normal = CrossOf(axis, Minus(points[p2], points[p0]));
  const double normalLength = LengthOf(normal);
  double height = 0;
  const int p3 = Farthest(
      points, usable, [&](const Point& p) { return std::fabs(DotOf(normal, Minus(p, points[p0]))) / normalLength; },
      height);
  if (height <= tolerance) return FlatSurface(points, usable, p0, normal, axis, tolerance);

  SurfaceBuilder surface(points, tolerance);
  const bool above = DotOf(normal, Minus(points[p3], points[p0])) > 0;
  const int a = p0, b = above ? p2 : p1, c = above ? p1 : p2;
  surface.Add(a, b, c);
  surface.Add(a, p3, b);
  surface.Add(b, p3, c);
  surface.Add(c, p3, a);
  for (int i = 0; i < static_cast<int>(points.size()); ++i) {
    if (usable[static_cast<size_t>(i)] && i != p0 && i != p1 && i != p2 && i != p3) surface.Insert(i);
  }
  return surface.Triangles();
}

// The triangles in the order the gift wrap meets them: breadth-first from the edge
// first → second (or, when that is no hull edge, from an edge of the first point, else
// from the first triangle), each triangle's far edges queued after it.
std::vector<uint32_t> BreadthFirst(const std::vector<std::array<int, 3>>& triangles, int first, int second) {
  std::unordered_map<uint64_t, int> third;
  for (const auto& t : triangles) {
    for (int k = 0; k < 3; ++k) third[EdgeKey(t[k], t[(k + 1) % 3])] = t[(k + 2) % 3];
  }
  std::vector<uint32_t> ordered;
  if (triangles.empty()) return ordered;
  Line start(triangles[0][0], triangles[0][1]);
  if (third.contains(EdgeKey(first, second))) {
    start = Line(first, second);
  } else {
    for (const auto& t : triangles) {
      const auto at = std::find(t.begin(), t.end(), first);
      if (at == t.end()) continue;
      const size_t k = static_cast<size_t>(at - t.begin());
      start = Line(first, t[(k + 1) % 3]);
      break;
    }
  }
  ordered.reserve(3 * triangles.size());
  std::deque<Line> queue{start};
  std::unordered_set<Line> used;
  while (!queue.empty()) {
    const Line edge = queue.front();
    queue.pop_front();
    const auto found = third.find(EdgeKey(edge.a, edge.b));
    if (found == third.end() || used.contains(edge)) continue;
    const int c = found->second;
    for (const int i : {edge.a, edge.b, c}) ordered.push_back(static_cast<uint32_t>(i));
    used.emplace(edge.a, edge.b);
    used.emplace(edge.b, c);
    used.emplace(c, edge.a);
    queue.emplace_back(edge.a, c);
    queue.emplace_back(c, edge.b);
  }
  return ordered;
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
  const auto usable = [&](int i) { return Usable(vertices[static_cast<size_t>(i)]); };
  int first = -1;
  for (int i = 0; i < count; ++i) {
    if (usable(i) && (first == -1 || vertices[static_cast<size_t>(i)].y < vertices[static_cast<size_t>(first)].y)) {
      first = i;
    }
  }
  int second = -1;
  for (int j = 0; j < count; ++j) {
    if (j == first || !usable(j)) continue;
    if (second == -1 || FlatSide(vertices[static_cast<size_t>(first)], vertices[static_cast<size_t>(second)],
                                 vertices[static_cast<size_t>(j)], scale) == PointPosition::Left) {
      second = j;
    }
  }

  mesh.vertices = vertices;
  if (mesh.colors.size() != vertices.size()) mesh.colors.clear();
  if (mesh.uv.size() != vertices.size()) mesh.uv.clear();
  // Fewer than two usable points enclose nothing.
  mesh.indices =
      second == -1 ? std::vector<uint32_t>{} : BreadthFirst(HullSurface(vertices, first, scale), first, second);
  Pemdra::RecalculateNormalsAndBounds(mesh);
}

}  // namespace Kovra::Mathx::Hull
