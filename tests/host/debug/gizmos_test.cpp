/*
 * Checks the lists in which debug shapes are recorded. The gizmo colour and matrix are static
 * state that later draw calls pick up, and clearing resets them along with the shapes, so the
 * gizmo tests clear before they draw and again afterwards. Debug lines are kept in a list of their
 * own and are given their colour and depth flag in the call.
 */
#include <gtest/gtest.h>

#include "host/debug/gizmos.h"

namespace host {
namespace {

TEST(GizmosTest, RecordsShapesInTheCurrentColourUntilCleared) {
  Gizmos::Clear();
  Gizmos::DrawLine({0, 0, 0}, {1, 0, 0});
  Gizmos::SetColor(Color::Red());
  Gizmos::DrawWireSphere({1, 2, 3}, 4);
  Gizmos::DrawWireCube({0, 0, 0}, {1, 1, 1});
  ASSERT_EQ(Gizmos::Lines().size(), 1u);
  // The line was recorded before SetColor, so it keeps the default white; a later colour does not
  // reach back.
  EXPECT_TRUE(Gizmos::Lines()[0].color == Color::White());
  ASSERT_EQ(Gizmos::Spheres().size(), 1u);
  EXPECT_TRUE(Gizmos::Spheres()[0].color == Color::Red());
  EXPECT_FLOAT_EQ(Gizmos::Spheres()[0].radius, 4);
  EXPECT_EQ(Gizmos::Cubes().size(), 1u);
  Gizmos::Clear();
  EXPECT_TRUE(Gizmos::Lines().empty());
  EXPECT_TRUE(Gizmos::GetColor() == Color::White());
}

TEST(GizmosTest, DebugLinesAndEditorFlags) {
  DebugDraw::Clear();
  DebugDraw::DrawLine({0, 0, 0}, {0, 1, 0}, Color::Green(), 0, false);
  ASSERT_EQ(DebugDraw::Lines().size(), 1u);
  EXPECT_FALSE(DebugDraw::Lines()[0].depthTest);
  DebugDraw::Clear();
  EXPECT_TRUE(DebugDraw::Lines().empty());
  EXPECT_FALSE(EditorState::IsEditor());
  EXPECT_TRUE(EditorState::IsPlaying());
  EditorState::Set(true, false);
  EXPECT_TRUE(EditorState::IsEditor());
  // The editor flags are static too, so they go back to the values found above: not in the editor,
  // and playing.
  EditorState::Set(false, true);
}

}  // namespace
}  // namespace host

namespace host {
namespace {

TEST(GizmosTest, TheMatrixMapsWhatIsDrawnNext) {
  Gizmos::Clear();
  Gizmos::SetMatrix(Mat4::Translate({10, 0, 0}));
  // Line points are recorded already moved by the matrix: (0, 2, 0) becomes (10, 2, 0). The
  // frustum stores the matrix itself instead.
  Gizmos::DrawRay({0, 0, 0}, {0, 2, 0});
  Gizmos::DrawFrustum({0, 0, 0}, 90, 10, 1, 2);
  ASSERT_EQ(Gizmos::Lines().size(), 1u);
  EXPECT_EQ(Gizmos::Lines()[0].from, (Vec3{10, 0, 0}));
  EXPECT_EQ(Gizmos::Lines()[0].to, (Vec3{10, 2, 0}));
  ASSERT_EQ(Gizmos::Frustums().size(), 1u);
  EXPECT_EQ(Gizmos::Frustums()[0].matrix.MultiplyPoint3x4({0, 0, 0}), (Vec3{10, 0, 0}));
  Gizmos::Clear();
  EXPECT_EQ(Gizmos::Matrix(), Mat4::Identity());
}

// Dash k starts at k steps along the line, however many came before it: a running sum of
// float steps drifts off that on a long line (and stops advancing on a longer one).
TEST(GizmosTest, DashesOfALongLineStayOnTheirSteps) {
  Gizmos::Clear();
  // A dash and a gap of 0.1 make a step of 0.2, so 1000 units hold 5000 dashes and the last one, k
  // = 4999, starts at 999.8.
  Gizmos::DrawDashedLine({0, 0, 0}, {1000, 0, 0}, 0.1f, 0.1f);
  const std::vector<Gizmos::Line>& dashes = Gizmos::Lines();
  ASSERT_EQ(dashes.size(), 5000u);
  for (size_t k : {size_t{0}, size_t{1}, size_t{2500}, size_t{4999}}) {
    EXPECT_NEAR(dashes[k].from.x, 0.2f * static_cast<float>(k), 1e-3f) << k;
    EXPECT_NEAR(dashes[k].to.x - dashes[k].from.x, 0.1f, 1e-3f) << k;
  }
  Gizmos::Clear();
}

}  // namespace
}  // namespace host
