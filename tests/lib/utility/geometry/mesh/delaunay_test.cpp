/*
 * Checks the triangulation against independent answers: the area of the convex hull, an exhaustive
 * search for empty circles, and the circumcircle of each triangle found. The helpers come first
 * and reduce triangles to comparable forms, either a summed area or sorted index triples.
 * triangulate reorders the vector it is given, so tests that compare by index or need the original
 * order keep a copy or derive their expectation before the call. Later tests cover thin triangles,
 * extreme coordinates, grids and repeated points.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "lib/utility/geometry/mesh/delaunay.h"

namespace {

namespace T = Kovra::Pemdra::Triangulate;
using Kovra::Pemdra::MMTriangle3D;
using host::Vec3;

// Calculates in float until the division, which is exact for the small whole-number corners it is
// used on. Cross below is the one for other coordinates.
double Area(const MMTriangle3D& t) {
  return std::fabs((t.b.x - t.a.x) * (t.c.y - t.a.y) - (t.b.y - t.a.y) * (t.c.x - t.a.x)) / 2.0;
}

// Twice the signed area of o, a, b, positive for a left turn. Widening to double before
// subtracting keeps differences that float would round away or overflow.
double Cross(Vec3 o, Vec3 a, Vec3 b) {
  return (double(a.x) - o.x) * (double(b.y) - o.y) - (double(a.y) - o.y) * (double(b.x) - o.x);
}

// Builds the convex hull with the monotone chain method. The points are taken by value because
// they get sorted, and there must be at least one, since size() − 1 wraps around on an empty set.
double HullArea(std::vector<Vec3> points) {
  std::sort(points.begin(), points.end(), [](Vec3 a, Vec3 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  // Each of the two passes pushes a point at most once, so twice the count is enough room.
  std::vector<Vec3> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  // The way back starts at the second-last point. The bound low keeps it from popping the finished
  // lower chain, and it ends by pushing the first point again.
  for (size_t i = points.size() - 1, low = k + 1; i-- > 0;) {
    while (k >= low && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  double area = 0;
  // The fan's last triangle uses that repeated first point and adds zero.
  for (size_t i = 1; i + 1 < k; ++i) area += Cross(hull[0], hull[i], hull[i + 1]);
  return area / 2;
}

// Absolute areas make winding irrelevant and count an overlap twice, so equality with the hull
// area reveals both gaps and overlaps.
double TotalArea(const std::vector<MMTriangle3D>& triangles) {
  double area = 0;
  for (const MMTriangle3D& t : triangles) area += std::fabs(Cross(t.a, t.b, t.c)) / 2;
  return area;
}

using Key = std::array<size_t, 3>;

// Matches x and y only, so copies with another z share the first index. An unknown point gives
// points.size().
size_t IndexOf(const std::vector<Vec3>& points, Vec3 p) {
  return size_t(std::find_if(points.begin(), points.end(), [p](Vec3 q) { return q.x == p.x && q.y == p.y; }) -
                points.begin());
}

// Every triple whose circle holds no other point, found by trying them all.
std::vector<Key> BruteForce(const std::vector<Vec3>& points) {
  std::vector<Key> out;
  const size_t n = points.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      for (size_t k = j + 1; k < n; ++k) {
        const double turn = Cross(points[i], points[j], points[k]);
        // Points on one line have no circle.
        if (turn == 0) continue;
        bool empty = true;
        for (size_t m = 0; m < n && empty; ++m) {
          if (m == i || m == j || m == k) continue;
          // Coordinates are taken relative to the tested point, which reduces the in-circle
          // determinant to three rows.
          double row[3][3];
          for (int r = 0; r < 3; ++r) {
            const Vec3 v = points[r == 0 ? i : (r == 1 ? j : k)];
            const double x = double(v.x) - points[m].x, y = double(v.y) - points[m].y;
            row[r][0] = x, row[r][1] = y, row[r][2] = x * x + y * y;
          }
          const double det = row[0][0] * (row[1][1] * row[2][2] - row[1][2] * row[2][1]) -
                             row[0][1] * (row[1][0] * row[2][2] - row[1][2] * row[2][0]) +
                             row[0][2] * (row[1][0] * row[2][1] - row[1][1] * row[2][0]);
          // The determinant changes sign with the winding, and multiplying by turn cancels that: a
          // positive product means strictly inside. Four points on one circle give 0 and block
          // nothing, so a square would yield all four triples; the comparison only suits sets
          // without such ties.
          empty = det * turn <= 0;
        }
        if (empty) out.push_back({i, j, k});
      }
  return out;
}

// Sorting the corners and then the list gives the ascending order BruteForce produces by its
// loops. Repeats are kept, so a triangle returned twice is noticed.
std::vector<Key> Keys(const std::vector<MMTriangle3D>& triangles, const std::vector<Vec3>& points) {
  std::vector<Key> out;
  for (const MMTriangle3D& t : triangles) {
    Key key{IndexOf(points, t.a), IndexOf(points, t.b), IndexOf(points, t.c)};
    std::sort(key.begin(), key.end());
    out.push_back(key);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// No input point lies strictly inside any triangle's circumcircle.
void ExpectDelaunay(const std::vector<MMTriangle3D>& triangles, const std::vector<Vec3>& points) {
  for (const MMTriangle3D& t : triangles) {
    Vec3 circle;
    // Only the circle is wanted here, centre in x and y and radius in z; the answer for the point
    // t.a is ignored.
    T::circumCircle(t.a, t, circle);
    for (const Vec3& p : points) {
      const float d = std::hypot(p.x - circle.x, p.y - circle.y);
      // The corners are among the points and lie on the circle itself, so rounding needs the slack
      // of a thousandth.
      EXPECT_GE(d, circle.z * (1 - 1e-3f)) << p.x << "," << p.y;
    }
  }
}

TEST(TriangulateTest, SmallSets) {
  std::vector<Vec3> three{{0, 1, 0}, {1, 0, 0}, {0, 0, 0}};
  const auto one = T::triangulate(three);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_DOUBLE_EQ(Area(one[0]), 0.5);
  // Sorting by x happens in the caller's vector and is visible after the call.
  EXPECT_TRUE(std::is_sorted(three.begin(), three.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; }));

  std::vector<Vec3> square{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
  const auto halves = T::triangulate(square);
  ASSERT_EQ(halves.size(), 2u);
  // Either diagonal is a valid split, so only the sum is fixed.
  EXPECT_DOUBLE_EQ(Area(halves[0]) + Area(halves[1]), 1.0);

  std::vector<Vec3> none;
  EXPECT_TRUE(T::triangulate(none).empty());
  std::vector<Vec3> two{{0, 0, 0}, {1, 1, 0}};
  EXPECT_TRUE(T::triangulate(two).empty());
  std::vector<Vec3> line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  EXPECT_TRUE(T::triangulate(line).empty());
  std::vector<Vec3> single{{2, 3, 0}};
  EXPECT_TRUE(T::triangulate(single).empty());
}

TEST(TriangulateTest, SquareWithCentreKeepsItsHull) {
  // With a super triangle only twice the extent, triangles along the hull were lost.
  std::vector<Vec3> points{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}, {4, 4, 0}, {2, 2, 5}};
  const auto triangles = T::triangulate(points);
  // One triangle per side of the square, all meeting in the centre.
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
  // A hull has at least three points, so 2 · 300 − 2 − 3 = 595 is the ceiling.
  EXPECT_LE(triangles.size(), 2 * points.size() - 5);
  ExpectDelaunay(triangles, input);
  EXPECT_NEAR(TotalArea(triangles), HullArea(input), 1e-3);
}

TEST(TriangulateTest, MatchesEveryEmptyCircleTriangleOfSmallSets) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> u(-100, 100);
  // The search tries each triple against the other points, 37820 triples for 62 points, so the
  // sets stay small.
  std::uniform_int_distribution<size_t> count(3, 62);
  for (int set = 0; set < 400; ++set) {
    std::vector<Vec3> points(count(rng));
    for (Vec3& p : points) p = {u(rng), u(rng), 0};
    const std::vector<Vec3> input = points;
    const auto triangles = T::triangulate(points);
    // Stops at the first differing set; the fixed seed and the set number lead back to it.
    ASSERT_EQ(Keys(triangles, input), BruteForce(input)) << "set " << set << " of " << input.size();
    ASSERT_NEAR(TotalArea(triangles), HullArea(input), 1e-6 * HullArea(input));
  }
}

TEST(TriangulateTest, ThinTrianglesAlongTheHullAreKept) {
  // In the second set the middle point is 0.001 off the line, leaving an area of 100 · 0.001 / 2 =
  // 0.05. The allowed error shrinks with the hull area, so losing such a sliver fails.
  const std::vector<std::vector<Vec3>> cases{
      {{93.7f, -52.1f, 0}, {73.8f, -24.5f, 0}, {-4.3f, 85.3f, 0}},
      {{0, 0, 0}, {50, 0.001f, 0}, {100, 0, 0}},
      {{0, 0, 0}, {1000, 1, 0}, {2000, 0, 0}, {3000, 1, 0}, {1500, -0.01f, 0}},
      {{-1e4f, 0, 0}, {0, 1e-3f, 0}, {1e4f, 0, 0}, {0, -5e3f, 0}},
  };
  for (const std::vector<Vec3>& input : cases) {
    std::vector<Vec3> points = input;
    const auto triangles = T::triangulate(points);
    EXPECT_EQ(Keys(triangles, input), BruteForce(input)) << input.size() << " points";
    EXPECT_NEAR(TotalArea(triangles), HullArea(input), 1e-6 * HullArea(input));
  }
}

TEST(TriangulateTest, PointsAtTheFloatRangesEdges) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // At 3e38 the side is 6e38, beyond the largest float of about 3.4e38, so a side length worked
  // out in float would become infinite.
  const auto square = [](float s) { return std::vector<Vec3>{{-s, -s, 0}, {s, -s, 0}, {s, s, 0}, {-s, s, 0}}; };
  const struct {
    const char* name;
    std::vector<Vec3> points;
    size_t triangles;
  } cases[] = {
      {"corners at 3e38", square(3e38f), 2},
      {"corners at the largest float", square(std::numeric_limits<float>::max()), 2},
      // Points that are not finite lie in no triangle and do not take the others with them.
      {"not a number and endless points with a square",
       {{nan, 0, 0}, {0, nan, 0}, {-inf, 0, 0}, {inf, inf, 0}, {-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}},
       2},
      {"all not a number", {{nan, nan, 0}, {nan, nan, 0}, {nan, nan, 0}}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec3> points = c.points;
    const auto triangles = T::triangulate(points);
    // Points that are not finite are left out of the triangles but stay in the caller's vector.
    EXPECT_EQ(points.size(), c.points.size());
    EXPECT_EQ(triangles.size(), c.triangles);
    for (const MMTriangle3D& t : triangles) {
      for (const Vec3& corner : {t.a, t.b, t.c}) EXPECT_TRUE(std::isfinite(corner.x) && std::isfinite(corner.y));
    }
  }
}

TEST(TriangulateTest, GridPointsTileTheirSquare) {
  // Many cocircular quadruples and points on the hull's lines: the tiling is one of
  // several, but it covers the square once.
  std::vector<Vec3> points;
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 5; ++y) points.push_back({float(x), float(y), 0});
  const auto triangles = T::triangulate(points);
  // Six by four unit cells with two triangles each make 48.
  EXPECT_EQ(triangles.size(), 2u * 6 * 4);
  EXPECT_DOUBLE_EQ(TotalArea(triangles), 24.0);
}

TEST(TriangulateTest, ShuffledColumnsWithRepeatsTileTheirSquare) {
  // Columns of equal x come in shuffled order, so most points land on the hull's upright
  // edge or on a corner already there; each repeat replaces the earlier point's z.
  std::vector<Vec3> points;
  for (int x = 0; x < 6; ++x)
    for (int y = 0; y < 5; ++y) points.push_back({float(x), float(y), 1.0f});
  std::vector<Vec3> repeats = points;
  for (Vec3& p : repeats) p.z = 2.0f;
  points.insert(points.end(), repeats.begin(), repeats.end());
  std::mt19937 rng(3);
  // Shuffling mixes the copies, so either z may come last for a position, and a rule that favoured
  // the first copy or the larger z would fail.
  std::shuffle(points.begin(), points.end(), rng);
  // A point's last copy in input order is the one kept.
  std::vector<Vec3> last;
  for (const Vec3& p : points) {
    const size_t at = IndexOf(last, p);
    if (at == last.size()) last.push_back(p);
    else last[at] = p;
  }
  const auto triangles = T::triangulate(points);
  // Repeated points add no triangles: 5 · 4 cells give 40, as without them.
  EXPECT_EQ(triangles.size(), 2u * 5 * 4);
  EXPECT_DOUBLE_EQ(TotalArea(triangles), 20.0);
  for (const MMTriangle3D& t : triangles) {
    for (const Vec3& corner : {t.a, t.b, t.c}) EXPECT_EQ(corner.z, last[IndexOf(last, corner)].z);
  }
}

TEST(TriangulateTest, CircumCircle) {
  Vec3 circle{7, 7, 7};
  // The right angle puts the centre at the middle of the longest side, (1, 1), with radius √2. The
  // point (2, 2) lies exactly on the circle and counts as inside.
  EXPECT_TRUE(T::circumCircle({2, 2, 0}, MMTriangle3D({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), circle));
  EXPECT_EQ(circle, (Vec3{1, 1, std::sqrt(2.0f)}));
  EXPECT_FALSE(T::circumCircle({9, 9, 0}, MMTriangle3D({0, 0, 0}, {2, 0, 0}, {0, 2, 0}), circle));
  circle = {7, 7, 7};
  // A slanted line: an unbounded circle counts as holding the point, nothing is written.
  EXPECT_TRUE(T::circumCircle({9, 9, 0}, MMTriangle3D({0, 0, 0}, {1, 1, 0}, {2, 2, 0}), circle));
  EXPECT_EQ(circle, (Vec3{7, 7, 7}));
}

}  // namespace
