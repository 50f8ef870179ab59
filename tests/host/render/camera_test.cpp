/*
 * Checks the orthographic camera's conversions between world, viewport and screen, the choice of
 * the main camera, and where sprites end up on the canvas. The conversion tests call the camera
 * directly with a screen size. The sprite tests put an object in the fixture's scene, collect a
 * draw list and inspect its first command. Viewport and screen points have y running up from the
 * bottom left, while canvas boxes have y running down.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace host {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

class CameraTest : public RenderFixture {};

// One point in its three forms for a given screen size. The z of the viewport and screen points is
// the distance in front of the camera in world units, which the way back needs to recover the
// world z.
struct Conversion {
  Vec2 screen;
  Vec3 world;
  Vec3 viewport;
  Vec3 screenPoint;
};

TEST_F(CameraTest, WorkedConversionsBothWays) {
  // With the camera at y = 10 and z = -10, the view spans y 5 to 15, and a point at z = 3 has
  // depth 13.
  camera->GetTransform().SetPosition({0, 10, -10});
  // Size 5: 10 units high; the width follows the aspect (1080/1920 -> 5.625 units).
  const Conversion cases[] = {
      {{1080, 1920}, {0, 10, 0}, {0.5f, 0.5f, 10}, {540, 960, 10}},
      {{1080, 1920}, {2.8125f, 15, 0}, {1, 1, 10}, {1080, 1920, 10}},
      {{1080, 1920}, {-2.8125f, 5, 3}, {0, 0, 13}, {0, 0, 13}},
      {{1080, 1920}, {1.40625f, 12.5f, 0}, {0.75f, 0.75f, 10}, {810, 1440, 10}},
      {{540, 960}, {1.40625f, 12.5f, 0}, {0.75f, 0.75f, 10}, {405, 720, 10}},
      // A taller screen shows less width for the same height.
      {{1080, 2340}, {2.3076923f, 15, 0}, {1, 1, 10}, {1080, 2340, 10}},
  };
  // Each row is checked in both directions. For x = 1.40625, 1.40625 / 5.625 + 0.5 gives viewport
  // 0.75, which is pixel 810 of 1080 but 405 of 540.
  for (const Conversion& c : cases) {
    SCOPED_TRACE(testing::Message() << c.world.x << "," << c.world.y << " on " << c.screen.x << "x" << c.screen.y);
    ExpectNear(camera->WorldToViewportPoint(c.world, c.screen), c.viewport);
    ExpectNear(camera->WorldToScreenPoint(c.world, c.screen), c.screenPoint);
    ExpectNear(camera->ViewportToWorldPoint(c.viewport, c.screen), c.world);
    ExpectNear(camera->ScreenToWorldPoint(c.screenPoint, c.screen), c.world);
  }
  const Rect visible = camera->VisibleWorldRect({1080, 1920});
  EXPECT_FLOAT_EQ(visible.XMin(), -2.8125f);
  EXPECT_FLOAT_EQ(visible.YMax(), 15.0f);
}

// The one unit is measured against the 5.625 units of view width, so the point lands at about
// 0.678 across.
TEST_F(CameraTest, ATurnedCameraTurnsTheView) {
  camera->GetTransform().SetEulerAngles({0, 0, 90});
  // A point above the camera appears to its right once the camera turns left.
  ExpectNear(camera->WorldToViewportPoint({0, 1, 0}, {1080, 1920}), {0.5f + 1 / 5.625f, 0.5f, 10});
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledTaggedOne) {
  EXPECT_EQ(Camera::Main(), camera);
  SceneObject& other = Scene().CreateObject("Other");
  other.AddComponent<Camera>();  // untagged: never the main one
  SceneObject& second = Scene().CreateObject("Second");
  second.SetTag(Camera::kMainCameraTag);
  Camera& tagged = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(), camera);
  // A camera drops out either through its inactive object or by being disabled itself; both are
  // tried, and with no candidate left the result is null.
  camera->Object().SetActive(false);
  EXPECT_EQ(Camera::Main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, SpritesLandOnTheCanvasThroughTheCamera) {
  // 192 canvas pixels per unit; canvas y runs down from the top.
  SpriteRenderer& square = AddSquare("square", Color::Red(), {1, 1, 0});
  square.GetTransform().SetLocalScale({2, 1, 1});
  square.GetTransform().SetEulerAngles({0, 0, 30});
  const auto* shape = std::get_if<ShapeCommand>(&Collect().Commands().at(0));
  ASSERT_NE(shape, nullptr);
  // One unit right and one up of the centre (540, 960) is (732, 768). The box keeps the unturned 2
  // × 1 unit size, and the turn travels separately in the rotation.
  EXPECT_NEAR(shape->box.Center().x, 540 + 192, 1e-3f);
  EXPECT_NEAR(shape->box.Center().y, 960 - 192, 1e-3f);
  EXPECT_NEAR(shape->box.width, 384, 1e-2f);
  EXPECT_NEAR(shape->box.height, 192, 1e-2f);
  EXPECT_NEAR(shape->rotation.degrees, 30, 1e-3f);
}

TEST_F(CameraTest, AMirroredSpriteIsDrawnFlippedAroundItsPivot) {
  SceneObject& object = Scene().CreateObject("face");
  // Copies the created sprite so that the pivot can be set on the copy. Its 200 × 100 pixels cover
  // 2 × 1 units.
  auto sprite = std::make_shared<Sprite>(*Sprite::Textured("face", "chars/face", {200, 100}));
  sprite->pivot = {0, 0};  // bottom-left corner
  object.AddComponent<SpriteRenderer>(sprite);
  object.GetTransform().SetLocalScale({-1, 1, 1});
  const auto* quad = std::get_if<TexturedQuadCommand>(&Collect().Commands().at(0));
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(list.String(quad->texture), "chars/face");
  // The mirroring shows as a negative uv width, while the box keeps its left edge below its right
  // one.
  EXPECT_LT(quad->uv.width, 0.0f);
  // Two units wide leftwards from the pivot, one unit up from it.
  EXPECT_NEAR(quad->box.XMin(), 540 - 384, 1e-2f);
  EXPECT_NEAR(quad->box.XMax(), 540, 1e-2f);
  // Canvas y grows downwards, so the bottom edge that holds the pivot is the box's YMax.
  EXPECT_NEAR(quad->box.YMax(), 960, 1e-2f);
  EXPECT_NEAR(quad->rotation.degrees, 0, 1e-3f);
}

}  // namespace
}  // namespace host
