/*
 * Checks the geometry that trails and lines hand to the draw list. A trail gathers points as
 * frames are stepped and loses them by age, while a line draws the points it was given.
 */
#include <gtest/gtest.h>

#include "host/render/line_renderer.h"
#include "host/render/trail_renderer.h"
#include "render_fixture.h"

namespace host {
namespace {

class TrailTest : public RenderFixture {};

TEST_F(TrailTest, TheRibbonFollowsTheObjectAndAgesAway) {
  SceneObject& tail = Scene().CreateObject("tail");
  auto& trail = tail.AddComponent<TrailRenderer>();
  trail.SetTime(0.5f);
  trail.SetWidths(0.5f, 0.0f);
  for (int i = 0; i < 10; ++i) {
    tail.GetTransform().SetPosition({0, i * 0.2f, 0});
    engine.StepFrame(0.1f);
  }
  // Half a second of points at one per frame, and the ribbon drawn as a strip to the head.
  EXPECT_LE(trail.PointCount(), 6u);
  const auto* mesh = std::get_if<MeshCommand>(&Collect().Commands().at(0));
  ASSERT_NE(mesh, nullptr);
  // Two vertices for each point and for the head, six indices for each segment: 5 points make 12
  // vertices and 30 indices.
  EXPECT_EQ(mesh->vertices.count, (trail.PointCount() + 1) * 2);
  EXPECT_EQ(mesh->indices.count, trail.PointCount() * 6);

  // Nothing new is laid from here on, but the points already there must still age out.
  trail.SetEmitting(false);
  engine.StepFrames(60);
  EXPECT_EQ(trail.PointCount(), 0u);
  EXPECT_TRUE(Collect().Commands().empty());
}

TEST_F(TrailTest, ALineInLocalSpaceMovesWithItsObject) {
  SceneObject& object = Scene().CreateObject("line");
  object.GetTransform().SetPosition({1, 0, 0});
  auto& line = object.AddComponent<LineRenderer>();
  line.SetUseWorldSpace(false);
  line.SetPoints({{0, 0, 0}, {0, 1, 0}});
  line.SetWidth(0.25f);
  const auto* strip = std::get_if<LineStripCommand>(&Collect().Commands().at(0));
  ASSERT_NE(strip, nullptr);
  const auto points = list.Points(strip->points);
  ASSERT_EQ(points.size(), 2u);
  // x is 540 + 1 * 192 = 732. Canvas y grows downwards, so one unit up is 960 - 192 = 768, and the
  // width is 0.25 * 192 = 48.
  EXPECT_EQ(points[0], (Vec2{732, 960}));
  EXPECT_EQ(points[1], (Vec2{732, 768}));
  EXPECT_FLOAT_EQ(strip->width, 48);
}

}  // namespace
}  // namespace host
