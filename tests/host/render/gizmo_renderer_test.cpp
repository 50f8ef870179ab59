/*
 * Checks the path of debug shapes from the static Gizmos calls, through GizmoPass, to line
 * commands in a draw list. Shapes drawn directly are expanded into segments and measured. Markers
 * placed in a scene show which hooks a pass runs, and a GizmoRenderer in the scene turns their
 * lines into commands when the build counts as a development one. The drawn shapes, the selection
 * and the build flag are static state, so the tests clear or restore what they change.
 */
#include "host/render/gizmo_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/device/application.h"
#include "tests/host/render/render_fixture.h"

namespace host {
namespace {

// Counts its hook calls. The selected hook draws nothing, so a pass yields one line per marker
// whether or not it is selected.
struct Marker final : Component, GizmoDrawing {
  int every = 0, selected = 0;
  void OnDrawGizmos() override {
    ++every;
    Gizmos::SetColor(Color::Green());
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
  }
  void OnDrawGizmosSelected() override { ++selected; }
};

TEST(GizmoPass, ShapesBecomeSegments) {
  Gizmos::Clear();
  Gizmos::SetMatrix(Mat4::Translate({10, 0, 0}));
  Gizmos::DrawWireCube({0, 0, 0}, {2, 2, 2});
  // The matrix applies at the time of drawing: going back to identity leaves the cube around x =
  // 10.
  Gizmos::SetMatrix(Mat4::Identity());
  Gizmos::DrawFrustum({0, 0, 0}, 90.0f, 10.0f, 1.0f, 2.0f);
  Gizmos::DrawWireSphere({0, 0, 0}, 1);
  const auto segments = GizmoPass::Segments();
  Gizmos::Clear();
  // Spheres, then cubes, then frustums.
  ASSERT_EQ(segments.size(), 3u * 32u + 12u + 12u);
  // The sphere was drawn last but comes first: three circles of 32 segments, each starting at
  // distance 1 from the centre.
  for (size_t i = 0; i < 96; ++i) EXPECT_NEAR(segments[i].a.Magnitude(), 1.0f, 1e-5f);
  for (size_t i = 96; i < 108; ++i) EXPECT_NEAR(std::fabs(segments[i].a.x - 10), 1.0f, 1e-6f);
  float farthestX = 0;
  // Both ends are checked, as either may lie on the far rectangle; the near one reaches just x =
  // 2.
  for (size_t i = 108; i < 120; ++i) farthestX = std::max({farthestX, std::fabs(segments[i].a.x), std::fabs(segments[i].b.x)});
  EXPECT_NEAR(farthestX, 20.0f, 1e-4f);  // tan 45 x 10 x aspect 2
}

class GizmoPassTest : public RenderFixture {};

TEST_F(GizmoPassTest, SelectedHooksRunOnlyForTheSelection) {
  auto& a = Scene().CreateObject("a").AddComponent<Marker>();
  auto& b = Scene().CreateObject("b").AddComponent<Marker>();
  GizmoPass::SetSelection(&b.Object());
  GizmoPass::Run(Scene());
  // The selection is a static pointer to an object of this test's scene, so it is dropped before
  // that scene goes away.
  GizmoPass::SetSelection(nullptr);
  EXPECT_EQ(a.every, 1);
  EXPECT_EQ(b.every, 1);
  EXPECT_EQ(a.selected, 0);
  EXPECT_EQ(b.selected, 1);
  EXPECT_EQ(Gizmos::Lines().size(), 2u);
}

TEST_F(GizmoPassTest, TheRendererDrawsLinesInDevelopmentBuildsOnly) {
  Scene().CreateObject("marker").AddComponent<Marker>();
  Scene().CreateObject("gizmos").AddComponent<GizmoRenderer>();
  const bool development = Application::IsDevelopmentBuild();
  Application::SetDevelopmentBuild(false);
  EXPECT_TRUE(Collect().Empty());
  Application::SetDevelopmentBuild(true);
  const DrawList& list = Collect();
  // Restored before the assertions, since a failing ASSERT returns from the test and would leave
  // the flag changed.
  Application::SetDevelopmentBuild(development);
  ASSERT_EQ(list.Commands().size(), 1u);
  const auto& line = std::get<LineStripCommand>(list.Commands()[0]);
  EXPECT_EQ(line.color, Color::Green());
  const auto points = list.Points(line.points);
  ASSERT_EQ(points.size(), 2u);
  // The world origin falls on the canvas centre, and one unit is 192 pixels.
  EXPECT_EQ(points[0], Vec2(540, 960));
  EXPECT_EQ(points[1], Vec2(540 + 192, 960));
}

}  // namespace
}  // namespace host
