/*
 * Builds convex hulls from small, lattice, random and extreme point sets and judges the resulting
 * meshes mainly by their properties, because a flat face can be split into triangles in more than
 * one way. The helpers complement each other: one looks for points outside a face, one pairs up
 * directed edges, one sums a signed volume that depends on winding, and one works out the volume
 * from the points alone. The builder keeps the input points as the vertices, unused ones included,
 * so an index in the mesh is also an index into the input.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/math/quat.h"
#include "lib/utility/geometry/math/hull.h"

namespace {

namespace Hull = Kovra::Mathx::Hull;
using host::Vec3;

// Every hull face must keep all points on its inner side (within the tolerance).
void ExpectConvex(const host::Mesh& mesh) {
  // Written as t + 2 < size because size − 2 would wrap round for an empty index list, the size
  // being unsigned.
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
               c = mesh.vertices[mesh.indices[t + 2]];
    for (const Vec3& p : mesh.vertices) {
      // The test is "not Left" instead of "Right" because the face's own corners, and other points
      // in its plane, lie on neither side.
      EXPECT_NE(Hull::GetPointPosition(a, b, c, p), Hull::PointPosition::Left);
    }
  }
}

TEST(HullTest, TetrahedronWithAnInnerPoint) {
  const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {0.5f, 0.5f, 0.5f}};
  host::Mesh mesh;
  Hull::MakeConvexHull(mesh, points);
  EXPECT_EQ(mesh.vertices, points);
  // This must stop the test on failure, since the first index is read further down.
  ASSERT_EQ(mesh.indices.size(), 12u);
  std::array<int, 5> uses{};
  for (const uint32_t i : mesh.indices) ++uses[i];
  // Four faces with three corners each make 12 uses, three for each outer point. The inner point
  // stays in the vertex list but no face uses it.
  EXPECT_EQ(uses, (std::array<int, 5>{3, 3, 3, 3, 0}));
  // Breadth-first from the first edge: lowest point (index 0, the first of the equal
  // lowest) and the second point open the list.
  EXPECT_EQ(mesh.indices[0], 0u);
  ExpectConvex(mesh);
}

// Six times the signed volume of the tetrahedron o, a, b, c, positive when (b − a) × (c − a)
// points away from o. The coordinates are widened before the subtraction, so close or huge floats
// lose nothing there. For the three unit points and the origin it gives 1, a volume of 1/6.
double Det(Vec3 a, Vec3 b, Vec3 c, Vec3 o) {
  const double ax = double(a.x) - o.x, ay = double(a.y) - o.y, az = double(a.z) - o.z;
  const double bx = double(b.x) - o.x, by = double(b.y) - o.y, bz = double(b.z) - o.z;
  const double cx = double(c.x) - o.x, cy = double(c.y) - o.y, cz = double(c.z) - o.z;
  return ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
}

// The mean of the points lies inside their hull, which lets the volume helpers use it as the
// common tip of their pyramids. The list must not be empty, as the sum is divided by its size.
Vec3 Centroid(const std::vector<Vec3>& points) {
  Vec3 sum{};
  for (const Vec3& p : points) sum = sum + p;
  return sum * (1.0f / float(points.size()));
}

// The volume of the faces seen from the centroid; a face too many or too few shows.
double MeshVolume(const host::Mesh& mesh) {
  const Vec3 g = Centroid(mesh.vertices);
  double volume = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    // Taking the absolute value ignores which way a face is wound; SignedVolume is the check for
    // that.
    volume += std::fabs(Det(mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                            mesh.vertices[mesh.indices[t + 2]], g)) / 6;
  }
  return volume;
}

// Each distinct supporting plane of the points (one through three of them with no point
// beyond it) is a face: the convex polygon of the points on it, whose area times its
// distance from an inner point makes a pyramid. Coplanar points are no special case here.
double BruteForceVolume(const std::vector<Vec3>& points) {
  const Vec3 g = Centroid(points);
  const size_t n = points.size();
  // The largest coordinate distance from the centroid. The tolerances below are multiples of it,
  // so the same code works for sets of size 0.001 and of size 10000.
  double extent = 0;
  for (const Vec3& p : points) extent = std::max({extent, double(std::fabs(p.x - g.x)), double(std::fabs(p.y - g.y)),
                                                  double(std::fabs(p.z - g.z))});
  const double tolerance = 1e-9 * extent;
  std::vector<std::array<double, 4>> planes;
  double volume = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        const Vec3 a = points[i], b = points[j], c = points[k];
        const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
        const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
        // Three points nearly on one line define no plane. The length is twice the triangle's
        // area, so it is compared with the extent squared.
        if (length <= 1e-12 * extent * extent) continue;
        nx /= length, ny /= length, nz /= length;
        double d = nx * a.x + ny * a.y + nz * a.z;
        bool above = false, below = false;
        std::vector<size_t> on;
        for (size_t m = 0; m < n; ++m) {
          // The normal has unit length by now, so this is a true distance and can be held against
          // the tolerance.
          const double side = nx * points[m].x + ny * points[m].y + nz * points[m].z - d;
          if (side > tolerance) above = true;
          else if (side < -tolerance) below = true;
          else on.push_back(m);
        }
        // With points on both sides the plane cuts through the set and cannot carry a face.
        if (above && below) continue;
        if (above) nx = -nx, ny = -ny, nz = -nz, d = -d;  // outwards
        // A flat face is found once for every triple on it, four times for a square, but may count
        // only once. The comparison has to follow the flip outwards, or one plane could appear
        // under two opposite normals.
        const bool known = std::any_of(planes.begin(), planes.end(), [&](const std::array<double, 4>& q) {
          return std::fabs(q[0] - nx) + std::fabs(q[1] - ny) + std::fabs(q[2] - nz) < 1e-9 &&
                 std::fabs(q[3] - d) <= tolerance;
        });
        if (known) continue;
        planes.push_back({nx, ny, nz, d});
        // The polygon's area: gift-wrap its points in the plane, summing the fan's areas.
        const double ex = ux / std::sqrt(ux * ux + uy * uy + uz * uz), ey = uy / std::sqrt(ux * ux + uy * uy + uz * uz),
                     ez = uz / std::sqrt(ux * ux + uy * uy + uz * uz);
        // The second axis is normal × first axis. Both have unit length and are perpendicular, so
        // the flattened polygon keeps its true area and runs counterclockwise seen from outside.
        const double fx = ny * ez - nz * ey, fy = nz * ex - nx * ez, fz = nx * ey - ny * ex;
        std::vector<std::pair<double, double>> flat;
        for (const size_t m : on) flat.emplace_back(ex * points[m].x + ey * points[m].y + ez * points[m].z,
                                                    fx * points[m].x + fy * points[m].y + fz * points[m].z);
        // The chain below needs the points ordered along the first axis, with ties broken by the
        // second.
        std::sort(flat.begin(), flat.end());
        std::vector<std::pair<double, double>> hull;
        // Twice the signed area of o, p, q: positive for a left turn, zero for points in line.
        // Popping at zero or below drops points that lie in the middle of an edge.
        auto cross = [](auto o, auto p, auto q) {
          return (p.first - o.first) * (q.second - o.second) - (p.second - o.second) * (q.first - o.first);
        };
        for (int pass = 0; pass < 2; ++pass) {
          // The second pass runs over the reversed list to build the other half; this mark keeps
          // it from popping points of the first half.
          const size_t start = hull.size();
          for (const auto& p : flat) {
            while (hull.size() >= start + 2 && cross(hull[hull.size() - 2], hull.back(), p) <= 0) hull.pop_back();
            hull.push_back(p);
          }
          // The last point of each pass is also where the other one starts, so it is removed to
          // avoid a duplicate.
          hull.pop_back();
          std::reverse(flat.begin(), flat.end());
        }
        double area = 0;
        for (size_t m = 1; m + 1 < hull.size(); ++m) area += cross(hull[0], hull[m], hull[m + 1]) / 2;
        // Area × height / 3, the height being the distance from the centroid to the plane. For the
        // unit cube each face adds 1 × 0.5 / 3 = 1/6, and six faces make 1.
        volume += area * (d - (nx * g.x + ny * g.y + nz * g.z)) / 3;
      }
  return volume;
}

// Closed: every directed edge once, and its reverse too.
void ExpectClosed(const host::Mesh& mesh) {
  std::map<std::pair<uint32_t, uint32_t>, int> edges;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    // The remainder closes the triangle: corners 0→1, 1→2 and 2→0.
    for (int k = 0; k < 3; ++k) ++edges[{mesh.indices[t + k], mesh.indices[t + (k + 1) % 3]}];
  }
  for (const auto& [edge, uses] : edges) {
    EXPECT_EQ(uses, 1) << edge.first << "->" << edge.second;
    // A neighbour with the same facing runs along the shared edge the other way, so a missing
    // reverse means a hole or a flipped face. An empty mesh passes, which is why callers also
    // check a volume or an index count.
    EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << edge.first << "->" << edge.second;
  }
}

// Signed, from the origin: a closed surface facing outwards encloses its volume.
double SignedVolume(const host::Mesh& mesh) {
  // The origin may lie outside the mesh: faces turned towards it then subtract what the far ones
  // add too much.
  double volume = 0;
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    volume += Det(mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                  mesh.vertices[mesh.indices[t + 2]], {}) / 6;
  }
  return volume;
}

// n points along each axis span n − 1 steps, so Lattice(3) has 27 points but a volume of 2 × 2 × 2
// = 8.
std::vector<Vec3> Lattice(int n, Vec3 step = {1, 1, 1}) {
  std::vector<Vec3> points;
  for (int z = 0; z < n; ++z)
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) points.push_back({x * step.x, y * step.y, z * step.z});
  return points;
}

TEST(HullTest, FlatFacesMakeAClosedSurfaceOfTheRightVolume) {
  std::mt19937 rng(5);
  // After this turn the faces match no axis, and points of one face share a plane only up to float
  // rounding.
  const host::Quat turn = host::Quat::Euler(17, 31, 53);
  auto turned = [&](std::vector<Vec3> points) {
    for (Vec3& p : points) p = turn * p;
    return points;
  };
  std::vector<Vec3> boxWithInnerAndFacePoints = Lattice(2, {2, 1, 1});
  // Inserted among the corners, not at the end, so that the builder meets points inside, on a face
  // and on an edge before it has seen all corners.
  boxWithInnerAndFacePoints.insert(boxWithInnerAndFacePoints.begin() + 3, {{1, 0.5f, 0.5f}, {1, 0, 0.5f}, {2, 0.5f, 1}});
  std::vector<Vec3> shuffledLattice = Lattice(4);
  std::shuffle(shuffledLattice.begin(), shuffledLattice.end(), rng);
  const struct {
    const char* name;
    std::vector<Vec3> points;
    double volume;
  } cases[] = {
      {"cube corners", Lattice(2), 1},
      {"2x1x1 box", Lattice(2, {2, 1, 1}), 2},
      {"box with inner, face and edge points", boxWithInnerAndFacePoints, 2},
      {"square pyramid", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}, {0.5f, 1, 0.5f}}, 1.0 / 3},
      {"3x3x3 lattice", Lattice(3), 8},
      {"shuffled 4x4x4 lattice", shuffledLattice, 27},
      {"turned lattice", turned(Lattice(3)), 8},
      {"turned box with face points", turned(boxWithInnerAndFacePoints), 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    host::Mesh mesh;
    Hull::MakeConvexHull(mesh, c.points);
    EXPECT_EQ(mesh.vertices, c.points);
    ExpectClosed(mesh);
    ExpectConvex(mesh);
    EXPECT_NEAR(SignedVolume(mesh), c.volume, 1e-5);
    // Also proves the brute-force helper on known volumes; the random test below has no other
    // reference.
    EXPECT_NEAR(BruteForceVolume(c.points), c.volume, 1e-5);
  }
}

TEST(HullTest, MeshBoundsAndNormalsFollowTheHull) {
  host::Mesh mesh;
  // Wrong bounds set beforehand show that the builder replaces them.
  mesh.bounds = host::Bounds{{9, 9, 9}, {1, 1, 1}};
  std::vector<Vec3> points = Lattice(2, {2, 4, 6});
  points.push_back({1, 2, 3});  // inside
  Hull::MakeConvexHull(mesh, points);
  EXPECT_EQ(mesh.bounds.Min(), Vec3(0, 0, 0));
  EXPECT_EQ(mesh.bounds.Max(), Vec3(2, 4, 6));
  ASSERT_EQ(mesh.normals.size(), points.size());
  EXPECT_TRUE(mesh.IsValid());
  const Vec3 centre{1, 2, 3};
  // Stops before the last point, which lies inside, belongs to no face and so has a zero normal.
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    EXPECT_NEAR(mesh.normals[i].Magnitude(), 1, 1e-5) << i;
    EXPECT_GT(Vec3::Dot(mesh.normals[i], points[i] - centre), 0) << i;
  }
  EXPECT_EQ(mesh.normals.back(), Vec3::Zero());
}

TEST(HullTest, FlatAndLinearSets) {
  // A flat set: its outline, both sides, enclosing nothing; points inside the outline
  // and on its edges are not used.
  const std::vector<Vec3> flat{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {0, 0, 2}, {2, 0, 2}, {1, 0, 1}};
  host::Mesh mesh;
  Hull::MakeConvexHull(mesh, flat);
  ExpectClosed(mesh);
  // The outline is a rectangle: two triangles on each of two sides, three indices each. The sides
  // face opposite ways, so their volumes cancel.
  EXPECT_EQ(mesh.indices.size(), 12u);
  EXPECT_NEAR(SignedVolume(mesh), 0, 1e-9);
  for (const uint32_t i : mesh.indices) EXPECT_TRUE(i != 1 && i != 5) << i;
  // Points on one line enclose no face at all.
  Hull::MakeConvexHull(mesh, {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}});
  // The mesh still held the 12 indices of the flat set, so this also shows that a new call clears
  // them.
  EXPECT_TRUE(mesh.indices.empty());
  EXPECT_EQ(mesh.vertices.size(), 3u);
}

TEST(HullTest, VolumeMatchesEveryOneSidedTripleAtAnyScale) {
  std::mt19937 rng(9);
  std::uniform_real_distribution<float> u(-1, 1);
  std::uniform_int_distribution<size_t> count(4, 30);
  for (const float scale : {1.0f, 1e-3f, 1e4f}) {
    for (int set = 0; set < 300; ++set) {
      std::vector<Vec3> points(count(rng));
      for (Vec3& p : points) p = Vec3{u(rng), u(rng), u(rng)} * scale;
      host::Mesh mesh;
      Hull::MakeConvexHull(mesh, points);
      const double expected = BruteForceVolume(points);
      // The tolerance is relative because volume grows with the cube of the scale, from about 1e-9
      // to 1e12 here; a fixed one would be meaningless at one end.
      ASSERT_NEAR(MeshVolume(mesh), expected, 1e-6 * expected) << "scale " << scale << " set " << set;
      ASSERT_NEAR(SignedVolume(mesh), expected, 1e-6 * expected) << "scale " << scale << " set " << set;
      ExpectClosed(mesh);
    }
  }
}

TEST(HullTest, PointsAtTheFloatRangesEdges) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // Its edges are 2s long, so at 3e38 a plain float subtraction of two corners would already
  // overflow.
  const auto tetrahedron = [](float s) {
    return std::vector<Vec3>{{-s, -s, -s}, {s, -s, -s}, {-s, s, -s}, {-s, -s, s}};
  };
  struct Case {
    const char* name;
    std::vector<Vec3> points;
    size_t triangles;
  };
  const Case cases[] = {
      // Corners whose extent overflows float: it is taken in double.
      {"corners at 3e38", tetrahedron(3e38f), 4},
      {"corners at the largest float", tetrahedron(std::numeric_limits<float>::max()), 4},
      {"corners at 1e-30", tetrahedron(1e-30f), 4},
      // Points that are not finite lie on no face; the first of them is never the lowest.
      {"all not a number", {{nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}, {nan, nan, nan}}, 0},
      {"not a number and endless points before a tetrahedron",
       {{nan, -9, 0}, {0, -inf, 0}, {inf, 0, nan}, {-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {-1, -1, 1}},
       4},
      {"two finite points", {{nan, 0, 0}, {0, 0, 0}, {1, 1, 1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    host::Mesh mesh;
    Hull::MakeConvexHull(mesh, c.points);
    // Only the count is compared, since a vertex holding NaN does not equal itself.
    EXPECT_EQ(mesh.vertices.size(), c.points.size());
    ASSERT_EQ(mesh.indices.size(), 3 * c.triangles);
    for (const uint32_t i : mesh.indices) {
      const Vec3 v = mesh.vertices[i];
      EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << i;
    }
    if (c.triangles > 0) ExpectClosed(mesh);
  }
}

TEST(HullTest, TooFewPointsOnlyWarn) {
  host::Mesh mesh;
  mesh.vertices = {{9, 9, 9}};
  host::LogCapture log;
  Hull::MakeConvexHull(mesh, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Can't find hull of less than 3 points"));
  // The call returns without touching the mesh: the one old vertex is still there.
  EXPECT_EQ(mesh.vertices.size(), 1u);
}

TEST(HullTest, PointPositions) {
  using P = Hull::PointPosition;
  EXPECT_EQ(Hull::GetPointPosition(host::Vec2{0, 0}, host::Vec2{1, 0}, host::Vec2{0, 1}), P::Left);
  EXPECT_EQ(Hull::GetPointPosition(host::Vec2{0, 0}, host::Vec2{1, 0}, host::Vec2{0, -1}), P::Right);
  // A small offset, here 0.0005, still counts as on the line.
  EXPECT_EQ(Hull::GetPointPosition(host::Vec2{0, 0}, host::Vec2{1, 0}, host::Vec2{5, 0.0005f}), P::Colinear);
  // Left is the side (b − a) × (c − a) points to.
  EXPECT_EQ(Hull::GetPointPosition(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}), P::Left);
  EXPECT_EQ(Hull::GetPointPosition(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, -1}), P::Right);
  EXPECT_EQ(Hull::FindGiftWrapTriangle(0, 1, {{0, 0, 0}, {1, 0, 0}}), -1);
  EXPECT_TRUE(Hull::Line(1, 2) == Hull::Line(1, 2));
  // Lines have a direction: 1→2 and 2→1 are different edges.
  EXPECT_FALSE(Hull::Line(1, 2) == Hull::Line(2, 1));
}

}  // namespace
