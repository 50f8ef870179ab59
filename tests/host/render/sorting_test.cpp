/*
 * Pins down the order in which the collector puts draw commands. The first two tests look at the
 * ranks of the sorting layers alone. The others build a scene on the render fixture, collect it
 * into a draw list and read the commands back by colour, so each piece gets a colour of its own.
 * Between them they cover layer, order, depth and scene order, where canvases fall among world
 * renderers, and what is left out altogether.
 */
#include <vector>

#include <gtest/gtest.h>

#include "host/log/log.h"
#include "host/render/mesh.h"
#include "host/render/sorting_layers.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"
#include "render_fixture.h"

namespace host {
namespace {

TEST(SortingLayersTest, TheGameLayersRankInDrawingOrder) {
  // Order is compared through RankOf, since the layer constants are ids and need not grow in
  // drawing order.
  const std::vector<int32_t> bottomToTop{SortingLayers::kBackground, SortingLayers::kDefault,
                                         SortingLayers::kOverPlayer, SortingLayers::kPauseDimming,
                                         SortingLayers::kPopupDimming};
  for (size_t i = 1; i < bottomToTop.size(); ++i) {
    EXPECT_LT(SortingLayers::RankOf(bottomToTop[i - 1]), SortingLayers::RankOf(bottomToTop[i])) << i;
  }
  EXPECT_EQ(SortingLayers::IdOf("OverPlayer"), SortingLayers::kOverPlayer);
  EXPECT_EQ(SortingLayers::NameOf(SortingLayers::kBackground), "Background");
}

TEST(SortingLayersTest, AnUnknownIdDrawsAsTheDefaultLayerAndIsReportedOnce) {
  LogCapture capture;
  EXPECT_EQ(SortingLayers::RankOf(12345), SortingLayers::RankOf(SortingLayers::kDefault));
  // The same unknown id a second time: it gets the default rank again but must not add a second
  // warning.
  EXPECT_EQ(SortingLayers::RankOf(12345), SortingLayers::RankOf(SortingLayers::kDefault));
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

class DrawOrderTest : public RenderFixture {};

TEST_F(DrawOrderTest, LayerThenOrderThenFartherFirstThenSceneOrder) {
  struct Placed {
    Color color;
    int32_t layer;
    int order;
    float z;
  };
  // The red channel tells the pieces apart, and the number in each name is the place where that
  // piece is expected to be drawn.
  const Color c0{0.1f, 0, 0, 1}, c1{0.2f, 0, 0, 1}, c2{0.3f, 0, 0, 1}, c3{0.4f, 0, 0, 1}, c4{0.5f, 0, 0, 1},
      c5{0.6f, 0, 0, 1}, c6{0.7f, 0, 0, 1};
  // Listed in scene order; the expected drawing order is by colour name.
  const Placed placed[] = {
      {c6, SortingLayers::kOverPlayer, -50, 0},  // a higher layer beats any order
      {c2, SortingLayers::kDefault, 0, 0},
      {c3, SortingLayers::kDefault, 1, 5},
      {c1, SortingLayers::kBackground, 5, 0},
      {c0, SortingLayers::kBackground, 5, 10000},  // the far background piece first
      {c5, SortingLayers::kDefault, 1, 0},
      {c4, SortingLayers::kDefault, 1, 5},  // ties with c3 on everything: scene order
  };
  // Creating the pieces in the order listed makes list order the scene order, which is all that
  // separates c3 from c4.
  for (const Placed& p : placed) {
    SpriteRenderer& renderer = AddSquare("piece", p.color, {0, 0, p.z});
    renderer.SetSortingLayerId(p.layer);
    renderer.SetSortingOrder(p.order);
  }
  const std::vector<Color> expected{c0, c1, c2, c3, c4, c5, c6};
  const DrawList& drawn = Collect();
  // Stops the test here on a wrong count, because the loop below indexes the commands by the
  // expected size.
  ASSERT_EQ(drawn.Commands().size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(ColorOf(drawn.Commands()[i]), expected[i]) << i;
}

TEST_F(DrawOrderTest, CanvasesTakeTheirPlaceAmongWorldLayersAndOverlaysComeLast) {
  const Color world{1, 0, 0, 1}, dimming{0, 0, 0, 0.5f}, popup{0, 1, 0, 1}, overlay{0, 0, 1, 1};
  // The canvas draws nothing by itself in these tests; the child image supplies the one command,
  // in the given colour.
  auto addCanvas = [&](const char* name, CanvasRenderMode mode, int32_t layer, int order, Color color) {
    SceneObject& object = Scene().CreateObject(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    canvas.SetRenderMode(mode);
    canvas.SetSortingLayerId(layer);
    canvas.SetSortingOrder(order);
    SceneObject& child = Scene().CreateObject("image", &object);
    child.AddComponent<RectTransform>();
    child.AddComponent<UIImage>().SetColor(color);
  };
  // Created first, on the lowest layer and with a negative order, yet expected last: the overlay
  // mode outweighs all three.
  addCanvas("overlay", CanvasRenderMode::Overlay, SortingLayers::kBackground, -5, overlay);
  addCanvas("popup", CanvasRenderMode::WithWorld, SortingLayers::kPopupDimming, 1001, popup);
  SceneObject& dim = Scene().CreateObject("dimming");
  auto& mesh = dim.AddComponent<MeshRenderer>(Mesh::Quad({20, 20}));
  mesh.SetColor(dimming);
  mesh.SetSortingLayerId(SortingLayers::kPopupDimming);
  // One below the popup's 1001 on the same layer, so the dimming has to land between the world
  // square and the popup.
  mesh.SetSortingOrder(1000);
  AddSquare("world", world).SetSortingLayerId(SortingLayers::kOverPlayer);

  const auto& commands = Collect().Commands();
  ASSERT_EQ(commands.size(), 4u);
  EXPECT_EQ(ColorOf(commands[0]), world);
  // ColorOf does not know mesh commands and would answer Clear for one, so this command is
  // recognised by its type.
  EXPECT_TRUE(std::holds_alternative<MeshCommand>(commands[1]));
  EXPECT_EQ(ColorOf(commands[2]), popup);
  EXPECT_EQ(ColorOf(commands[3]), overlay);
}

TEST_F(DrawOrderTest, TiesDrawInSceneOrderHoweverTheyWereSwitchedOnOrMoved) {
  const Color c0{0.1f, 0, 0, 1}, c1{0.2f, 0, 0, 1}, c2{0.3f, 0, 0, 1}, c3{0.4f, 0, 0, 1};
  SpriteRenderer& first = AddSquare("first", c0);
  SpriteRenderer& third = AddSquare("third", c2);
  SpriteRenderer& fourth = AddSquare("fourth", c3);
  SpriteRenderer& second = AddSquare("second", c1);
  // Second was created last; taking third's sibling index puts it before third, giving first,
  // second, third, fourth.
  second.Object().SetSiblingIndex(third.Object().SiblingIndex());
  first.SetEnabled(false);  // back on after the others
  first.SetEnabled(true);
  fourth.Object().SetActive(false);
  fourth.Object().SetActive(true);
  SceneObject& holder = Scene().CreateObject("holder");
  // The holder is the newest root, so its child now comes after fourth and c2 is drawn after c3.
  third.Object().SetParent(&holder);  // now after fourth
  // Copies the colours out at once, because every Collect writes into the fixture's single draw
  // list.
  auto colours = [&] {
    std::vector<Color> drawn;
    for (const DrawCommand& command : Collect().Commands()) drawn.push_back(ColorOf(command));
    return drawn;
  };
  EXPECT_EQ(colours(), (std::vector<Color>{c0, c1, c3, c2}));
  // No frame is stepped between this and the next collection, so the object is still waiting to be
  // destroyed when it must already be missing.
  Scene().Destroy(second.Object());
  EXPECT_EQ(colours(), (std::vector<Color>{c0, c3, c2})) << "gone as soon as its destruction is asked for";

  auto addOverlay = [&](const char* name, Color color) -> Canvas& {
    SceneObject& object = Scene().CreateObject(name);
    Canvas& canvas = object.AddComponent<Canvas>();
    SceneObject& child = Scene().CreateObject("image", &object);
    child.AddComponent<RectTransform>();
    child.AddComponent<UIImage>().SetColor(color);
    return canvas;
  };
  const Color u0{0, 0.1f, 0, 1}, u1{0, 0.2f, 0, 1};
  Canvas& lower = addOverlay("lower", u0);
  addOverlay("upper", u1);
  // Both overlays have equal sorting values; switching the lower one off and on must not move it
  // behind the upper one.
  lower.SetEnabled(false);
  lower.SetEnabled(true);
  EXPECT_EQ(colours(), (std::vector<Color>{c0, c3, c2, u0, u1}));
}

TEST_F(DrawOrderTest, HiddenRenderersAndTheirClearColour) {
  camera->SetBackgroundColor(Color::Green());
  AddSquare("shown", Color::Red());
  AddSquare("disabled", Color::Blue()).SetEnabled(false);
  AddSquare("inactive", Color::Blue()).Object().SetActive(false);
  // Zero alpha has to yield no command at all, not a command that draws nothing visible.
  AddSquare("transparent", Color::Blue().WithAlpha(0));
  const DrawList& drawn = Collect();
  EXPECT_EQ(drawn.ClearColor(), Color::Green());
  ASSERT_EQ(drawn.Commands().size(), 1u);
  EXPECT_EQ(ColorOf(drawn.Commands()[0]), Color::Red());

  camera->SetEnabled(false);  // no main camera: only canvases would draw
  EXPECT_TRUE(Collect().Commands().empty());
}

}  // namespace
}  // namespace host
