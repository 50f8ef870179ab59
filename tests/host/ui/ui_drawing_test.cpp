/*
 * Checks the draw commands a canvas yields when no main camera exists, and that touches obey the
 * same mask. Each test builds rectangles through the fixture, then calls Collect, which fills the
 * one shared list and returns a reference into it. Commands are read by index because their order
 * is part of what is tested.
 */
#include <gtest/gtest.h>

#include "host/render/draw_list_collector.h"
#include "host/ui/mask.h"
#include "host/ui/ui_text.h"
#include "ui_fixture.h"

namespace host {
namespace {

class UIDrawingTest : public UIFixture {
 protected:
  const DrawList& Collect() {
    collector.Collect(Scene(), Screen::Size(), list);
    return list;
  }
  DrawListCollector collector;
  DrawList list;
};

TEST_F(UIDrawingTest, AHalfSizeScreenDrawsTheCanvasAtHalfScale) {
  Screen::SetSize(540, 960);
  RectTransform& panel = AddRect("panel", {100, 200}, {400, 300});
  panel.Object().AddComponent<UIImage>().SetColor(Color::Red());
  RectTransform& title = AddRect("title", {0, 0}, {400, 100}, &panel.Object());
  auto& text = title.Object().AddComponent<UIText>("Best: 12");
  text.SetFontSize(60);
  panel.GetTransform().SetLocalEulerAngles({0, 0, 90});

  const auto& commands = Collect().Commands();  // no main camera: the canvas alone
  // ASSERT stops the test here, since indexing a shorter list below would be undefined.
  ASSERT_EQ(commands.size(), 2u);
  const auto& shape = std::get<ShapeCommand>(commands[0]);
  // Canvas centre (540, 960) in canvas units is (270, 480) on screen; y runs down.
  EXPECT_NEAR(shape.box.Center().x, 270 + 50, 1e-3f);
  EXPECT_NEAR(shape.box.Center().y, 480 - 100, 1e-3f);
  // The box keeps its unrotated size, 400x300 halved to 200x150; the quarter turn travels
  // separately in `rotation`.
  EXPECT_NEAR(shape.box.width, 200, 1e-3f);
  EXPECT_NEAR(shape.box.height, 150, 1e-3f);
  EXPECT_NEAR(shape.rotation.degrees, 90, 1e-3f);
  const auto& label = std::get<TextCommand>(commands[1]);
  EXPECT_EQ(list.String(label.text), "Best: 12");
  EXPECT_NEAR(label.fontSize, 30, 1e-3f);
}

TEST_F(UIDrawingTest, AMaskClipsWhatIsBelowItAndMayHideItsOwnGraphic) {
  RectTransform& window = AddRect("window", {0, 0}, {200, 100});
  window.Object().AddComponent<UIImage>();
  window.Object().AddComponent<Mask>().SetShowMaskGraphic(false);
  AddRect("inside", {0, 0}, {500, 500}, &window.Object()).Object().AddComponent<UIImage>();
  AddRect("after", {0, 0}, {10, 10}).Object().AddComponent<UIImage>();

  const auto& commands = Collect().Commands();
  ASSERT_EQ(commands.size(), 4u);
  const auto& clip = std::get<PushClipCommand>(commands[0]);
  // The 200x100 window is centred on (540, 960), so its top left corner is (540 - 100, 960 - 50).
  // The hidden graphic adds no command of its own.
  EXPECT_EQ(clip.rect, (Rect{440, 910, 200, 100}));
  EXPECT_TRUE(std::holds_alternative<ShapeCommand>(commands[1]));
  EXPECT_TRUE(std::holds_alternative<PopClipCommand>(commands[2]));
  EXPECT_TRUE(std::holds_alternative<ShapeCommand>(commands[3]));
  // The hidden mask graphic still takes touches.
  EXPECT_EQ(dispatcher->Raycast(At({90, 0}))->Object().Name(), "inside");
  // The point lies within the 500x500 child, which reaches 250 up, but outside the mask, which
  // reaches only 50.
  EXPECT_EQ(dispatcher->Raycast(At({0, 200})), nullptr);
}

}  // namespace
}  // namespace host
