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
  EditorState::Set(false, true);
}

}  // namespace
}  // namespace host
