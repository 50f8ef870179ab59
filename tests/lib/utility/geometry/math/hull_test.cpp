#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "lib/utility/geometry/math/hull.h"

namespace {

namespace Hull = Kovra::Mathx::Hull;
using host::Vec3;

// Every hull face must keep all points on its inner side (within the tolerance).
void ExpectConvex(const host::Mesh& mesh) {
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    const Vec3 a = mesh.vertices[mesh.indices[t]], b = mesh.vertices[mesh.indices[t + 1]],
               c = mesh.vertices[mesh.indices[t + 2]];
    for (const Vec3& p : mesh.vertices) {
      EXPECT_NE(Hull::GetPointPosition(a, b, c, p), Hull::PointPosition::Left);
    }
  }
}

TEST(HullTest, TetrahedronWithAnInnerPoint) {
  const std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {0, 0, 4}, {0.5f, 0.5f, 0.5f}};
  host::Mesh mesh;
  Hull::MakeConvexHull(mesh, points);
  EXPECT_EQ(mesh.vertices, points);
  ASSERT_EQ(mesh.indices.size(), 12u);
  std::array<int, 5> uses{};
  for (const uint32_t i : mesh.indices) ++uses[i];
  EXPECT_EQ(uses, (std::array<int, 5>{3, 3, 3, 3, 0}));
  // Breadth-first from the first edge: lowest point (index 0, the first of the equal
  // lowest) and the second point open the list.
  EXPECT_EQ(mesh.indices[0], 0u);
  ExpectConvex(mesh);
}

TEST(HullTest, CubeCornersAndRandomCloud) {
  std::vector<Vec3> cube;
  for (int i = 0; i < 8; ++i) cube.push_back({float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)});
  host::Mesh mesh;
  Hull::MakeConvexHull(mesh, cube);
  EXPECT_GE(mesh.indices.size(), 36u);
  EXPECT_TRUE(mesh.IsValid());

  std::mt19937 rng(3);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<Vec3> cloud(300);
  for (Vec3& p : cloud) p = {u(rng), u(rng), u(rng)};
  Hull::MakeConvexHull(mesh, cloud);
  EXPECT_GT(mesh.indices.size(), 0u);
  ExpectConvex(mesh);
}

double Det(Vec3 a, Vec3 b, Vec3 c, Vec3 o) {
  const double ax = double(a.x) - o.x, ay = double(a.y) - o.y, az = double(a.z) - o.z;
  const double bx = double(b.x) - o.x, by = double(b.y) - o.y, bz = double(b.z) - o.z;
  const double cx = double(c.x) - o.x, cy = double(c.y) - o.y, cz = double(c.z) - o.z;
  return ax * (by * cz - bz * cy) - ay * (bx * cz - bz * cx) + az * (bx * cy - by * cx);
}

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
    volume += std::fabs(Det(mesh.vertices[mesh.indices[t]], mesh.vertices[mesh.indices[t + 1]],
                            mesh.vertices[mesh.indices[t + 2]], g)) / 6;
  }
  return volume;
}

// Every triple with all other points on one side is a face (points in general position).
double BruteForceVolume(const std::vector<Vec3>& points) {
  const Vec3 g = Centroid(points);
  double volume = 0;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        bool above = false, below = false;
        for (size_t m = 0; m < n; ++m) {
          if (m == i || m == j || m == k) continue;
          const double side = Det(points[i], points[j], points[k], points[m]);
          above = above || side > 0;
          below = below || side < 0;
        }
        if (!(above && below)) volume += std::fabs(Det(points[i], points[j], points[k], g)) / 6;
      }
  return volume;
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
      ASSERT_NEAR(MeshVolume(mesh), expected, 1e-6 * expected) << "scale " << scale << " set " << set;
    }
  }
}

TEST(HullTest, TooFewPointsOnlyWarn) {
  host::Mesh mesh;
  mesh.vertices = {{9, 9, 9}};
  host::LogCapture log;
  Hull::MakeConvexHull(mesh, {{0, 0, 0}, {1, 0, 0}});
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "Can't find hull of less than 3 points"));
  EXPECT_EQ(mesh.vertices.size(), 1u);
}

TEST(HullTest, PointPositions) {
  using P = Hull::PointPosition;
  EXPECT_EQ(Hull::GetPointPosition(host::Vec2{0, 0}, host::Vec2{1, 0}, host::Vec2{0, 1}), P::Left);
  EXPECT_EQ(Hull::GetPointPosition(host::Vec2{0, 0}, host::Vec2{1, 0}, host::Vec2{0, -1}), P::Right);
  EXPECT_EQ(Hull::GetPointPosition(host::Vec2{0, 0}, host::Vec2{1, 0}, host::Vec2{5, 0.0005f}), P::Colinear);
  // Left is the side (b − a) × (c − a) points to.
  EXPECT_EQ(Hull::GetPointPosition(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}), P::Left);
  EXPECT_EQ(Hull::GetPointPosition(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, -1}), P::Right);
  EXPECT_EQ(Hull::FindGiftWrapTriangle(0, 1, {{0, 0, 0}, {1, 0, 0}}), -1);
  EXPECT_TRUE(Hull::Line(1, 2) == Hull::Line(1, 2));
  EXPECT_FALSE(Hull::Line(1, 2) == Hull::Line(2, 1));
}

}  // namespace
