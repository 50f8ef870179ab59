#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "lib/utility/geometry/mesh/delaunay.h"

namespace {

namespace T = Kovra::Pemdra::Triangulate;
using Kovra::Pemdra::MMTriangle3D;
using host::Vec3;

double Area(const MMTriangle3D& t) {
  return std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.b.y - t.a.y) * (t.c.x - t.a.x)) / 2.0;
}

// No input point lies strictly inside any triangle's circumcircle.
void ExpectDelaunay(const std::vector<MMTriangle3D>& triangles, const std::vector<Vec3>& points) {
  for (const MMTriangle3D& t : triangles) {
    Vec3 circle;
    T::circumCircle(t.a, t, circle);
    for (const Vec3& p : points) {
      const float d = std::hypot(p.x - circle.x, p.y - circle.y);
      EXPECT_GE(d, circle.z * (1 - 1e-3f)) << p.x << "," << p.y;
    }
  }
}

TEST(TriangulateTest, SmallSets) {
  std::vector<Vec3> three{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  const auto one = T::triangulate(three);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_DOUBLE_EQ(Area(one[0]), 0.5);
  EXPECT_TRUE(std::is_sorted(three.begin(), three.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; }));

  std::vector<Vec3> square{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const auto halves = T::triangulate(square);
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_DOUBLE_EQ(Area(halves[0]) + Area(halves[1]), 1.0);

  std::vector<Vec3> none;
  EXPECT_TRUE(T::triangulate(none).empty());
  std::vector<Vec3> two{{0, 0, 0}, {1, 1, 0}};
  EXPECT_TRUE(T::triangulate(two).empty());
  std::vector<Vec3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  EXPECT_TRUE(T::triangulate(line).empty());
  host::LogCapture log;
  std::vector<Vec3> single{{2, 3, 0}};
  EXPECT_TRUE(T::triangulate(single).empty());
  EXPECT_EQ(log.Count(host::LogLevel::Normal), 1u);
  EXPECT_TRUE(log.Contains(host::LogLevel::Normal, "CircumCircle: Points are coincident."));
}

TEST(TriangulateTest, SquareWithCentreKeepsItsHull) {
  // With a super triangle only twice the extent, triangles along the hull were lost.
  std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}, {2, 2, 5}};
  const auto triangles = T::triangulate(points);
  ASSERT_EQ(triangles.size(), 4u);
  double area = 0;
  for (const auto& t : triangles) area += Area(t);
  EXPECT_DOUBLE_EQ(area, 16.0);
  // z rides along on the corners.
  EXPECT_TRUE(std::any_of(triangles.begin(), triangles.end(), [](const MMTriangle3D& t) { return t.c.z == 5.0f; }));
}

TEST(TriangulateTest, RandomCloudCoversItsHullAndIsDelaunay) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> u(0, 100);
  std::vector<Vec3> points(300);
  for (Vec3& p : points) p = {u(rng), u(rng), 0};
  const std::vector<Vec3> input = points;
  const auto triangles = T::triangulate(points);
  // Euler: 2n − 2 − h triangles for n points with h on the hull; at least 2n − 2 − n/3 here.
  EXPECT_GT(triangles.size(), 2 * points.size() - 2 - 60);
  EXPECT_LE(triangles.size(), 2 * points.size() - 5);
  ExpectDelaunay(triangles, input);
}

TEST(TriangulateTest, CircumCircle) {
  Vec3 circle{7, 7, 7};
  EXPECT_TRUE(T::circumCircle({2, 2, 0}, MMTriangle3D({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), circle));
  EXPECT_EQ(circle, (Vec3{1, 1, std::sqrt(2.0f)}));
  EXPECT_FALSE(T::circumCircle({9, 9, 0}, MMTriangle3D({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), circle));
  circle = {7, 7, 7};
  // A slanted line: an unbounded circle counts as holding the point, nothing is written.
  EXPECT_TRUE(T::circumCircle({9, 9, 0}, MMTriangle3D({0, 0, 0}, {1, 1, 0}, {2, 2, 0}), circle));
  EXPECT_EQ(circle, (Vec3{7, 7, 7}));
}

}  // namespace
