/*
 * Tests a fitter that lays a RectTransform over the part of a sprite its clip rectangle leaves
 * visible. Each frame it turns the clip, given in fractions of the sprite, into a position and
 * size in scene units, using the sprite's pixel size and pixelPerMeter. The tests change the clip
 * or the fitter's settings, step the engine and read the rectangle back.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/transform.h"
#include "ui/popups/clip_sprite_fitter.h"

namespace {

class ClipSpriteFitterTest : public ::testing::Test {
 protected:
  ClipSpriteFitterTest() {
    host::Scene& scene = engine.GetScene();
    host::SceneObject& spriteObject = scene.CreateObject("clipped");
    spriteObject.GetTransform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    sprite = &spriteObject.AddComponent<host::ClippedSpriteRenderer>(
        host::Sprite::Shape("bar", host::ShapeKind::Rectangle, {400, 200}));

    host::SceneObject& rectObject = scene.CreateObject("window");
    rect = &rectObject.AddComponent<host::RectTransform>();
    fitter = &rectObject.AddComponent<RectTransformToClipSpriteFitter>();
    // At 100 pixels per unit, 400 by 200 pixels make 4 by 2 units, the same size as the sprite's
    // own shape.
    fitter->spriteMaxWidth = 400.0f;
    fitter->spriteMaxHeight = 200.0f;
    fitter->pixelPerMeter = 100.0f;
    fitter->sprite = sprite;
  }

  host::Engine engine;
  host::ClippedSpriteRenderer* sprite = nullptr;
  host::RectTransform* rect = nullptr;
  RectTransformToClipSpriteFitter* fitter = nullptr;
};

TEST_F(ClipSpriteFitterTest, TheRectangleCoversTheVisibleWindowAndFollowsTheClip) {
  // The sprite is 4 by 2 units centred on (1, 2): it spans x -1..3 and y 1..3.
  sprite->SetClipRect({0.25f, 0.5f, 0.5f, 0.5f});
  engine.StepFrame();
  // Across, the window starts at -1 + 0.25 * 4 = 0 and is 0.5 * 4 = 2 wide, so its centre is x =
  // 1. Upwards, it starts at 1 + 0.5 * 2 = 2 and is 1 high, so its centre is y = 2.5.
  const host::Vec3 at = rect->GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(at.x, 1.0f);
  EXPECT_FLOAT_EQ(at.y, 2.5f);
  EXPECT_FLOAT_EQ(rect->Width(), 2.0f);
  EXPECT_FLOAT_EQ(rect->Height(), 1.0f);
  // It matches the window the sprite itself draws through.
  const host::Rect window = sprite->LocalClipRect();
  // The sprite's window is relative to the sprite, so its position (1, 2) is added before
  // comparing.
  EXPECT_FLOAT_EQ(window.Center().x + 1.0f, at.x);
  EXPECT_FLOAT_EQ(window.Center().y + 2.0f, at.y);

  sprite->SetClipRect({0.0f, 0.0f, 0.25f, 1.0f});
  engine.StepFrame();
  // The left quarter spans x -1 to 0, with its centre at -0.5; the full height keeps the centre at
  // y = 2.
  EXPECT_FLOAT_EQ(rect->GetTransform().LocalPosition().x, -0.5f);
  EXPECT_FLOAT_EQ(rect->GetTransform().LocalPosition().y, 2.0f);
  EXPECT_FLOAT_EQ(rect->Width(), 1.0f);
  EXPECT_FLOAT_EQ(rect->Height(), 2.0f);
}

TEST_F(ClipSpriteFitterTest, WithoutASpriteOrAUsableScaleTheRectangleStays) {
  const host::Vec2 before = rect->SizeDelta();
  // A scale of zero cannot turn pixels into units, so the fitter warns and leaves the rectangle
  // alone.
  fitter->pixelPerMeter = 0.0f;
  host::LogCapture capture;
  engine.StepFrames(3);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u) << "warned once, not every frame";
  // The scale is made usable again so that the missing sprite is the only reason left to do
  // nothing.
  fitter->pixelPerMeter = 100.0f;
  fitter->sprite = nullptr;
  engine.StepFrame();
  EXPECT_EQ(rect->SizeDelta(), before);
}

}  // namespace
