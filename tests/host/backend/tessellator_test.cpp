#include "host/backend/tessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/host/backend/shape_command.h"

namespace host {
namespace {

double Cross(Vec2 o, Vec2 a, Vec2 b) {
  return (static_cast<double>(a.x) - o.x) * (static_cast<double>(b.y) - o.y) -
         (static_cast<double>(a.y) - o.y) * (static_cast<double>(b.x) - o.x);
}

// The area of the convex hull of the points: what a filled convex shape covers.
double HullArea(std::vector<Vec2> points) {
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<Vec2> hull(2 * points.size());
  size_t k = 0;
  for (size_t i = 0; i < points.size(); ++i) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  double area = 0;
  for (size_t i = 0; i + 1 < k; ++i) area += Cross({0, 0}, hull[i], hull[i + 1]);
  return std::abs(area) / 2;
}

// Two triangles that make an upright rectangle between them: four corners, two columns and
// two rows.
bool UprightRectangle(const std::vector<Vec2>& six) {
  std::vector<Vec2> corners;
  std::vector<float> xs;
  std::vector<float> ys;
  for (const Vec2 p : six) {
    auto same = [p](Vec2 q) { return p.x == q.x && p.y == q.y; };
    if (std::none_of(corners.begin(), corners.end(), same)) corners.push_back(p);
    if (std::find(xs.begin(), xs.end(), p.x) == xs.end()) xs.push_back(p.x);
    if (std::find(ys.begin(), ys.end(), p.y) == ys.end()) ys.push_back(p.y);
  }
  return corners.size() == 4 && xs.size() == 2 && ys.size() == 2;
}

// A filled shape is cut into triangles that cover it exactly once, all turning one way, none
// two in a row making an upright rectangle (which a software renderer fills its own way).
// Upright, each spans only its own rows: their bounding boxes add up to about twice the
// shape, where a fan from the centre scans many times its area.
TEST(Tessellator, FilledShapesAreCutIntoRowBandsCoveringThemOnce) {
  const ShapeCommand shapes[] = {
      MakeShape(ShapeKind::Rectangle, {10, 20, 300, 120}),
      MakeShape(ShapeKind::Rectangle, {10.3f, 20.7f, 300, 120}, Color::White(), 30, 0, 0),
      MakeShape(ShapeKind::RoundedRectangle, {40, 1450, 1000, 380}, Color::White(), 0, 0, 48),
      MakeShape(ShapeKind::RoundedRectangle, {446.25f, 1230.6f, 188, 188}, Color::White(), 0, 0, 28.1f),
      MakeShape(ShapeKind::RoundedRectangle, {680, 50, 360, 120}, Color::White(), 0, 0, 60),
      MakeShape(ShapeKind::RoundedRectangle, {100, 100, 200, 80}),
      MakeShape(ShapeKind::RoundedRectangle, {100, 100, 200, 80}, Color::White(), 0, 0, 500),
      MakeShape(ShapeKind::RoundedRectangle, {300, 500, 188, 188}, Color::White(), 17, 0, 36),
      MakeShape(ShapeKind::Circle, {485, 1225, 110, 110}),
      MakeShape(ShapeKind::Circle, {502.5f, 1399.5f, 9, 9}),
      MakeShape(ShapeKind::Circle, {100, 300, 400, 120}),
      MakeShape(ShapeKind::Ring, {100, 100, 60, 60}, Color::White(), 0, 40, 0),  // thick enough to be a disc
  };
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  Tessellator tessellator(vertices, indices);
  tessellator.SetLetterbox(Letterbox::Fit({1080, 1920}, {540, 960}));
  for (const ShapeCommand& shape : shapes) {
    SCOPED_TRACE(testing::Message() << "kind " << static_cast<int>(shape.kind) << " box " << shape.box.x << ","
                                    << shape.box.y << " " << shape.box.width << "x" << shape.box.height);
    vertices.clear();
    indices.clear();
    tessellator.Shape(shape);
    ASSERT_FALSE(indices.empty());
    ASSERT_EQ(indices.size() % 3, 0u);
    std::vector<Vec2> points;
    for (const MeshVertex& v : vertices) points.push_back(v.position);
    double covered = 0;
    double scanned = 0;
    int turn = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
      const Vec2 a = vertices[indices[i]].position;
      const Vec2 b = vertices[indices[i + 1]].position;
      const Vec2 c = vertices[indices[i + 2]].position;
      const double twice = Cross(a, b, c);
      covered += std::abs(twice) / 2;
      if (std::abs(twice) > 1e-6) {
        const int sign = twice > 0 ? 1 : -1;
        EXPECT_TRUE(turn == 0 || sign == turn) << "triangle " << i / 3 << " turns the other way";
        turn = sign;
      }
      scanned += (std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x})) *
                 (std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}));
      if (i >= 3) {
        std::vector<Vec2> pair;
        for (size_t j = i - 3; j < i + 3; ++j) pair.push_back(vertices[indices[j]].position);
        EXPECT_FALSE(UprightRectangle(pair)) << "triangles " << i / 3 - 1 << " and " << i / 3;
      }
    }
    const double area = HullArea(points);
    EXPECT_NEAR(covered, area, area * 1e-4);
    if (shape.rotation.degrees == 0) {
      EXPECT_LE(scanned, 2.5 * area);
    }
  }
}

}  // namespace
}  // namespace host
