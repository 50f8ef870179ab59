/*
 * Checks gizmo recording, which is open between BeginPass and EndPass, and what becomes of the
 * recorded shapes. Direct tests open a pass by hand and compare the recorded shapes with the
 * segments they expand to. Scene tests let RunGizmoPass call the markers' hooks, or let a
 * GizmoRenderer draw them during collection. Recording, selection and the build flag are static,
 * so they carry over from one test to the next unless reset.
 */
#include "host/render/gizmos.h"

#include <gtest/gtest.h>

#include "host/device/application.h"
#include "tests/host/render/render_fixture.h"

namespace host {
namespace {

// Keeps separate counts for the two hooks. Just the general one draws, so the number of recorded
// shapes equals the number of markers visited.
struct Marker final : Component, GizmoDrawing {
  int every = 0, selected = 0;
  void OnDrawGizmos() override {
    ++every;
    Gizmos::SetColor(Color::Green());
    Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
  }
  void OnDrawGizmosSelected() override { ++selected; }
};

TEST(Gizmos, DrawOnlyInsideAPassThroughTheCurrentMatrix) {
  Gizmos::DrawLine({0, 0, 0}, {1, 1, 1});
  Gizmos::BeginPass();
  EXPECT_TRUE(Gizmos::Recorded().empty());
  Gizmos::SetColor(Color::Red());
  Gizmos::SetMatrix(Mat4::Translate({10, 0, 0}));
  // A ray takes a start and a direction, so with the matrix's shift it runs from {10, 0, 0} to
  // {10, 2, 0}.
  Gizmos::DrawRay({0, 0, 0}, {0, 2, 0});
  Gizmos::DrawWireCube({0, 0, 0}, {2, 2, 2});
  Gizmos::EndPass();
  // Comes after the pass has ended, so the count below must stay at the ray and the cube.
  Gizmos::DrawLine({0, 0, 0}, {1, 1, 1});
  ASSERT_EQ(Gizmos::Recorded().size(), 2u);
  const auto segments = Gizmos::Segments();
  // Recorded holds one entry per drawn shape, Segments the lines they expand to, here in drawing
  // order with the ray first.
  ASSERT_EQ(segments.size(), 13u);  // the ray and the cube's twelve edges
  EXPECT_EQ(segments[0].a, (Vec3{10, 0, 0}));
  EXPECT_EQ(segments[0].b, (Vec3{10, 2, 0}));
  EXPECT_EQ(segments[0].color, Color::Red());
  // Every cube edge starts on one of the faces x = 9 or x = 11.
  for (size_t i = 1; i < segments.size(); ++i) EXPECT_NEAR(std::fabs(segments[i].a.x - 10), 1.0f, 1e-6f);
}

TEST(Gizmos, FrustumSpansItsNearAndFarRectangles) {
  // No matrix is set here, although the test above leaves a shift of 10 behind. The pass has to
  // start without it, or the farthest x would be 30 instead of 20.
  Gizmos::BeginPass();
  Gizmos::DrawFrustum({0, 0, 0}, 90.0f, 10.0f, 1.0f, 2.0f);
  Gizmos::EndPass();
  const auto segments = Gizmos::Segments();
  ASSERT_EQ(segments.size(), 12u);
  float farthestX = 0;
  for (const auto& s : segments) farthestX = std::max({farthestX, std::fabs(s.a.x), std::fabs(s.b.x)});
  EXPECT_NEAR(farthestX, 20.0f, 1e-4f);  // tan 45 x 10 x aspect 2
}

class GizmoPassTest : public RenderFixture {};

TEST_F(GizmoPassTest, SelectedHooksRunOnlyForTheSelection) {
  auto& a = Scene().CreateObject("a").AddComponent<Marker>();
  auto& b = Scene().CreateObject("b").AddComponent<Marker>();
  Gizmos::SetSelection(&b.Object());
  RunGizmoPass(Scene());
  // Clears the static selection while the object it points to still exists.
  Gizmos::SetSelection(nullptr);
  EXPECT_EQ(a.every, 1);
  EXPECT_EQ(b.every, 1);
  EXPECT_EQ(a.selected, 0);
  EXPECT_EQ(b.selected, 1);
  EXPECT_EQ(Gizmos::Recorded().size(), 2u);
}

TEST_F(GizmoPassTest, TheRendererDrawsLinesInDevelopmentBuildsOnly) {
  Scene().CreateObject("marker").AddComponent<Marker>();
  Scene().CreateObject("gizmos").AddComponent<GizmoRenderer>();
  const bool development = Application::IsDevelopmentBuild();
  Application::SetDevelopmentBuild(false);
  EXPECT_TRUE(Collect().Empty());
  Application::SetDevelopmentBuild(true);
  const DrawList& list = Collect();
  // The flag goes back as soon as the list is collected, ahead of the ASSERT lines that can leave
  // the test early.
  Application::SetDevelopmentBuild(development);
  ASSERT_EQ(list.Commands().size(), 1u);
  const auto& line = std::get<LineStripCommand>(list.Commands()[0]);
  EXPECT_EQ(line.color, Color::Green());
  const auto points = list.Points(line.points);
  ASSERT_EQ(points.size(), 2u);
  // The marker's line from x = 0 to x = 1 starts at the canvas centre and runs 192 pixels right.
  EXPECT_EQ(points[0], Vec2(540, 960));
  EXPECT_EQ(points[1], Vec2(540 + 192, 960));
}

}  // namespace
}  // namespace host
