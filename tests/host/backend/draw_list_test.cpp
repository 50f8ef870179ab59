/*
 * Checks that a draw list gives back what was added, refuses ranges outside its pools, reuses its
 * storage after a reset, and can be compared with another list. Commands hold ranges into pools of
 * strings, vertices, indices and points, so a test reads a command first and then asks the same
 * list for the data behind its range.
 */
#include "host/backend/draw_list.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(DrawList, PooledDataReadsBackThroughCommandRanges) {
  DrawList list;
  list.Reset({540, 960}, Color::Blue());
  list.AddText("hello", TextCommand{});
  list.AddTexturedQuad("ui/button", TexturedQuadCommand{});
  const MeshVertex vertices[] = {{{0, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
  const uint32_t indices[] = {0, 1, 2};
  list.AddMesh(vertices, indices, "fx/spark");
  const Vec2 points[] = {{1, 2}, {3, 4}};
  list.AddLineStrip(points, 2.0f, Color::Red());

  ASSERT_EQ(list.Commands().size(), 4u);
  EXPECT_EQ(list.CanvasSize(), Vec2(540, 960));
  EXPECT_EQ(list.String(std::get<TextCommand>(list.Commands()[0]).text), "hello");
  EXPECT_EQ(list.String(std::get<TexturedQuadCommand>(list.Commands()[1]).texture), "ui/button");
  const auto& mesh = std::get<MeshCommand>(list.Commands()[2]);
  EXPECT_EQ(list.Vertices(mesh.vertices).size(), 3u);
  EXPECT_EQ(list.Indices(mesh.indices)[2], 2u);
  EXPECT_EQ(list.String(mesh.texture), "fx/spark");
  EXPECT_EQ(list.Points(std::get<LineStripCommand>(list.Commands()[3]).points)[1], Vec2(3, 4));
}

TEST(DrawList, RangesPastTheirPoolReadAsEmpty) {
  DrawList list;
  list.AddString("abc");
  // Starts inside the three characters but would end at 6.
  EXPECT_TRUE(list.String({1, 5}).empty());
  // An offset past the end is refused even with a length of zero.
  EXPECT_TRUE(list.String({4, 0}).empty());
  // In 32 bits this offset plus 2 wraps round to 1, so a plain check of the sum against the pool
  // size would let it through.
  EXPECT_TRUE(list.String({0xFFFFFFFFu, 2}).empty());
  EXPECT_TRUE(list.Points({0, 1}).empty());
  // Ends exactly at the pool's end, which is still allowed.
  EXPECT_EQ(list.String({1, 2}), "bc");
}

TEST(DrawList, ResetEmptiesButKeepsCapacitySoSteadyFramesDoNotAllocate) {
  DrawList list;
  const Vec2 points[] = {{1, 2}, {3, 4}, {5, 6}};
  list.AddLineStrip(points, 1.0f, Color::White());
  list.AddText("a string long enough to leave small-string storage", TextCommand{});
  const void* before = list.Commands().data();
  list.Reset();
  EXPECT_TRUE(list.Empty());
  EXPECT_TRUE(list.Points({0, 1}).empty());
  list.AddLineStrip(points, 1.0f, Color::White());
  list.AddText("another string of similar length for the next frame", TextCommand{});
  // The same address after refilling shows that the command storage was reused; the other pools
  // are not compared here.
  EXPECT_EQ(list.Commands().data(), before);
}


// A background, a clip around a label, then a mesh: each step below changes one thing of
// the second list and says how many commands still lead both lists alike.
TEST(DrawList, SameLeadingCommandsStopsAtTheFirstDifferenceBitForBit) {
  // Records five commands: gradient, clip push, text, clip pop, mesh. The text is at index 2 and
  // the mesh at index 4, so a change in either leaves 2 or 4 leading commands alike.
  auto fill = [](DrawList& list, float meshX, const char* label, float labelY) {
    list.Reset({540, 960}, Color::Blue());
    list.Add(GradientQuadCommand{{0, 0, 540, 960}, Color::White(), Color::Black(), {}});
    list.PushClip({0, 0, 540, 100});
    TextCommand text;
    text.box = {0, labelY, 540, 100};
    list.AddText(label, text);
    list.PopClip();
    const MeshVertex vertices[] = {{{meshX, 0}, {}, {}}, {{1, 0}, {}, {}}, {{0, 1}, {}, {}}};
    const uint32_t indices[] = {0, 1, 2};
    list.AddMesh(vertices, indices);
  };
  DrawList a;
  DrawList b;
  fill(a, 0.0f, "Play", 0.0f);
  struct Case {
    const char* what;
    float meshX;
    const char* label;
    float labelY;
    size_t same;
  };
  const Case cases[] = {
      {"identical", 0.0f, "Play", 0.0f, 5},
      {"a mesh vertex moved", 2.0f, "Play", 0.0f, 4},
      {"the label's text differs", 0.0f, "Stop", 0.0f, 2},
      {"zero and minus zero differ", 0.0f, "Play", -0.0f, 2},
  };
  for (const Case& c : cases) {
    fill(b, c.meshX, c.label, c.labelY);
    EXPECT_EQ(SameLeadingCommands(a, b), c.same) << c.what;
  }
  // Refilled to match the first list again, so the clear colour is the one difference left.
  fill(b, 0.0f, "Play", 0.0f);
  b.SetClearColor(Color::Red());
  EXPECT_EQ(SameLeadingCommands(a, b), 0u) << "another clear colour";
  b.Reset({540, 960}, Color::Blue());
  EXPECT_EQ(SameLeadingCommands(a, b), 0u) << "an empty list";
}

}  // namespace
}  // namespace host
