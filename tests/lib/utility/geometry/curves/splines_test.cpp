/*
 * Checks three kinds of spline: free Catmull-Rom functions over a list of points, a scene
 * component that draws a ribbon through its children, and a spline that turns its points into a
 * line strip. In the Catmull-Rom functions the first and last points only shape the curve, which
 * runs from the second point to the last but one. Gizmo output is verified through the static
 * Gizmos list, which has to be cleared before a drawing is counted.
 */
#include <vector>

#include <gtest/gtest.h>

#include "host/debug/gizmos.h"
#include "host/engine/engine.h"
#include "host/errors/exceptions.h"
#include "host/scene/scene_object.h"
#include "lib/utility/geometry/curves/splines.h"

namespace {

namespace CR = Kovra::Pemdra::CatmulRomSpline;
using host::Vec3;

// The smallest usable set: four points make one section, from index 1 to index 2.
const std::vector<Vec3> kFour{{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 1, 0}};

TEST(CatmulRomSplineTest, UniformSections) {
  EXPECT_EQ(CR::Interp(kFour, 0), kFour[1]);
  EXPECT_EQ(CR::Interp(kFour, 1), kFour[2]);
  const std::vector<Vec3> six{{0, 0, 0}, {1, 0, 0}, {2, 2, 0}, {3, 0, 0}, {4, 2, 0}, {5, 0, 0}};
  EXPECT_EQ(CR::Interp(six, 1), six[4]);
  // Six points give three sections of equal parameter width, so t = 1/3 is the joint at index 2
  // although the sections may differ in length.
  EXPECT_EQ(CR::Interp(six, 1.0f / 3.0f), six[2]);
  // The velocity at a joint is half the step between its neighbours, here (2, 1, 0) / 2.
  EXPECT_EQ(CR::Velocity(kFour, 0), (kFour[2] - kFour[0]) * 0.5f);
  // Three points contain no complete section, and a negative t would index before the first one;
  // both must throw rather than read outside the list.
  EXPECT_THROW(CR::Interp({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, 0.5f), System::IndexOutOfRangeException);
  EXPECT_THROW(CR::Interp(kFour, -0.5f), System::IndexOutOfRangeException);
  EXPECT_THROW(CR::Velocity(kFour, -0.5f), System::IndexOutOfRangeException);
}

TEST(CatmulRomSplineTest, ConstantSpeedReachesTheEndAndVisitsSectionsInOrder) {
  // Sections of very different lengths: 1, 9 and 2 units between points 1..4.
  const std::vector<Vec3> pts{{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}, {10, 0, 0}, {12, 0, 0}, {13, 0, 0}};
  EXPECT_EQ(CR::InterpConstantSpeed(pts, 0), pts[1]);
  EXPECT_EQ(CR::InterpConstantSpeed(pts, 1), pts[4]);
  // A twelfth of the way is the end of the first (1-unit) section.
  EXPECT_NEAR(CR::InterpConstantSpeed(pts, 1.0f / 12.0f).x, 1.0f, 1e-4f);
  EXPECT_NEAR(CR::InterpConstantSpeed(pts, 10.0f / 12.0f).x, 10.0f, 1e-4f);
  // Starts below the curve's first x of 0, so that the strict comparison also holds for t = 0.
  float previous = -1;
  for (float t = 0; t <= 1.0f; t += 0.05f) {
    const float x = CR::InterpConstantSpeed(pts, t).x;
    EXPECT_GT(x, previous) << t;
    previous = x;
  }
  // A negative t finds no section: the start of the last one.
  EXPECT_EQ(CR::InterpConstantSpeed(pts, -0.5f), pts[3]);
}

TEST(CatmulRomSplineTest, GizmoPreview) {
  host::Gizmos::Clear();
  CR::GizmoDraw(kFour, 0.5f);
  ASSERT_EQ(host::Gizmos::Lines().size(), 21u);
  // The drawing starts at the first point the curve really passes, not at the outer point
  // kFour[0].
  EXPECT_EQ(host::Gizmos::Lines()[0].to, kFour[1]);
  EXPECT_TRUE(host::Gizmos::Lines()[20].color == host::Color::Blue());
  host::Gizmos::Clear();
}

TEST(HermiteSplineTest, ChildrenBecomeNamedControlPointsAndTheRibbonCoversTheLoop) {
  host::Engine engine;
  host::SceneObject& holder = engine.GetScene().CreateObject("spline");
  const Vec3 points[] = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
  // The children must exist before the component is added, since it collects and renames them at
  // that moment.
  for (const Vec3& p : points) engine.GetScene().CreateObject("point", &holder).GetTransform().SetPosition(p);
  auto& spline = holder.AddComponent<Kovra::Pemdra::HermiteSpline>();
  ASSERT_EQ(spline.controlPoints.size(), 3u);
  EXPECT_EQ(holder.Child(2).Name(), "cp_2");
  EXPECT_TRUE(spline.ControlPointsValid());

  host::Gizmos::Clear();
  // Each segment is sampled at steps + 1 places, which accounts for the 5 path lines and 5
  // cross-bars per segment.
  spline.steps = 4;
  spline.OnDrawGizmos();
  // Per segment: 5 path lines, 5 cross-bars and 2 × 4 edges.
  EXPECT_EQ(host::Gizmos::Lines().size(), 3u * 18u);
  // The path lines pass every control point of the closed loop.
  int hits = 0;
  for (const auto& line : host::Gizmos::Lines()) {
    for (const Vec3& p : points) hits += line.to == p ? 1 : 0;
  }
  // A lower bound only, because ribbon edges may happen to end at a control point too.
  EXPECT_GE(hits, 3);

  // Open: the first segment starts at the first point, the last ends at the last.
  host::Gizmos::Clear();
  spline.closed = false;
  spline.OnDrawGizmos();
  ASSERT_EQ(host::Gizmos::Lines().size(), 2u * 18u);
  EXPECT_EQ(host::Gizmos::Lines()[0].from, points[0]);
  // The first segment fills indices 0 to 17; offset 14 within the second one is the path line that
  // reaches the last point.
  EXPECT_EQ(host::Gizmos::Lines()[18 + 14].to, points[2]);
  host::Gizmos::Clear();

  // A single point cannot form a segment, so the spline no longer counts as valid.
  spline.controlPoints.resize(1);
  EXPECT_FALSE(spline.ControlPointsValid());
}

TEST(HermiteSplineTest, ADestroyedControlPointDrawsNothing) {
  host::Engine engine;
  host::SceneObject& holder = engine.GetScene().CreateObject("spline");
  for (int i = 0; i < 3; ++i) engine.GetScene().CreateObject("point", &holder).GetTransform().SetPosition({float(i), 0, 0});
  auto& spline = holder.AddComponent<Kovra::Pemdra::HermiteSpline>();
  // The spline collected this child when it was added, so its list now names a point that no
  // longer exists. Validation has to notice that before drawing reads a position.
  engine.GetScene().Destroy(holder.Child(1));
  engine.GetScene().FlushDestroyed();
  EXPECT_FALSE(spline.ControlPointsValid());
  host::Gizmos::Clear();
  spline.OnDrawGizmos();
  EXPECT_TRUE(host::Gizmos::Lines().empty());
}

TEST(MMSpline3DTest, LineStripsAndBernsteinWeights) {
  // Five samples stand for t = 0, 0.25, 0.5, 0.75 and 1. The second weight at index 1 is 3·t·(1 -
  // t)² = 0.421875.
  const Kovra::Pemdra::BernsteinPolynomial b(5);
  ASSERT_EQ(b.b0.size(), 5u);
  EXPECT_FLOAT_EQ(b.b0[0], 1);
  EXPECT_FLOAT_EQ(b.b3[0], 0);
  EXPECT_FLOAT_EQ(b.b1[1], 3 * 0.25f * 0.75f * 0.75f);
  EXPECT_NEAR(b.b3[4], 1, 1e-6f);

  // Two segments of 4 divisions share their joint, giving 2 · 4 + 1 = 9 points, with the middle
  // control point at index 4.
  Kovra::Pemdra::MMSpline3D spline({{0, 0, 0}, {1, 2, 0}, {3, 0, 0}});
  const auto strip = spline.ToLineStrip3D(4);
  ASSERT_EQ(strip.size(), 9u);
  EXPECT_EQ(strip.front(), (Vec3{0, 0, 0}));
  EXPECT_EQ(strip.back(), (Vec3{3, 0, 0}));
  EXPECT_EQ(strip[4], (Vec3{1, 2, 0}));
  // Without divisions the control points themselves are returned.
  EXPECT_EQ(spline.ToLineStrip3D(0), spline.pointList);
  EXPECT_EQ(spline.SetTightness(0.5f).GetTightness(), 0.5f);
  // The inverse is kept in step with the setter: 1 / 0.5 = 2.
  EXPECT_FLOAT_EQ(spline.invTightness, 2.0f);
  spline.Add(4, 1, 0);
  EXPECT_EQ(spline.GetNumPoints(), 4);
  // The added point makes a third segment: 3 · 3 + 1 = 10.
  EXPECT_EQ(spline.ToLineStrip3D(3).size(), 10u);

  Kovra::Pemdra::MMSpline3D two({{0, 0, 0}, {1, 0, 0}});
  // Two points are too few for the end tangents, which is reported by an exception instead of an
  // empty strip.
  EXPECT_THROW(two.ToLineStrip3D(4), System::IndexOutOfRangeException);
  host::Gizmos::Clear();
  spline.DrawGizmos();
  EXPECT_EQ(host::Gizmos::Lines().size(), 3u);
  host::Gizmos::Clear();
}

}  // namespace
