#include <variant>

#include "host/render/clipped_sprite_renderer.h"
#include "host/scene/transform.h"
#include "tests/host/render/render_fixture.h"

namespace host {
namespace {

class ClippedSpriteTest : public RenderFixture {
 protected:
  // A one-unit square at the origin: 192 canvas pixels wide, centred on (540, 960).
  ClippedSpriteRenderer& AddClipped(Rect clip) {
    SceneObject& object = Scene().CreateObject("clipped");
    auto& renderer = object.AddComponent<ClippedSpriteRenderer>(Sprite::Shape("clipped", ShapeKind::Rectangle, {100, 100}));
    renderer.SetClipRect(clip);
    return renderer;
  }
};

void ExpectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f);
  EXPECT_NEAR(actual.y, expected.y, 0.01f);
  EXPECT_NEAR(actual.width, expected.width, 0.01f);
  EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

TEST_F(ClippedSpriteTest, TheWholeSpriteIsDrawnThroughTheWindow) {
  // The right half of the lower half: y runs up in the sprite and down on the canvas.
  AddClipped({0.5f, 0.0f, 0.5f, 0.5f});
  const auto& commands = Collect().Commands();
  ASSERT_EQ(commands.size(), 3u);
  const auto* push = std::get_if<PushClipCommand>(&commands[0]);
  const auto* shape = std::get_if<ShapeCommand>(&commands[1]);
  ASSERT_NE(push, nullptr);
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(std::holds_alternative<PopClipCommand>(commands[2]));
  ExpectNear(push->rect, {540, 960, 96, 96});
  ExpectNear(shape->box, {444, 864, 192, 192});
}

TEST_F(ClippedSpriteTest, TheWindowStaysInsideTheSpriteAndAnEmptyOneDrawsNothing) {
  ClippedSpriteRenderer& clipped = AddClipped({-0.5f, 0.25f, 1.0f, 2.0f});
  EXPECT_EQ(clipped.ClipRect(), (Rect{0.0f, 0.25f, 0.5f, 0.75f}));
  ExpectNear(std::get<PushClipCommand>(Collect().Commands()[0]).rect, {444, 864, 96, 144});

  clipped.SetClipRect({0.3f, 0.0f, 0.0f, 1.0f});
  EXPECT_TRUE(Collect().Empty());
}

TEST_F(ClippedSpriteTest, ATurnedSpriteIsClippedToTheBoundsOfItsTurnedWindow) {
  ClippedSpriteRenderer& clipped = AddClipped({0.0f, 0.0f, 1.0f, 0.5f});
  clipped.GetTransform().SetLocalEulerAngles({0, 0, 90});
  // The lower half, turned a quarter counter-clockwise, lies right of the centre.
  ExpectNear(std::get<PushClipCommand>(Collect().Commands()[0]).rect, {540, 864, 96, 192});
}

}  // namespace
}  // namespace host
