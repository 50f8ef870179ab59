/*
 * Draws one part of a live scene into a picture of a chosen size, then samples or counts its
 * pixels. The fixture builds canvas roots filled with one colour and child images placed by
 * anchors, so the expected areas follow from the anchors. Rendering again produces a new picture,
 * while one the caller still holds keeps its pixels.
 */
#include <gtest/gtest.h>

#include "host/capture/render_texture.h"
#include "host/engine/engine.h"
#include "host/render/camera.h"
#include "host/scene/scene_object.h"
#include "host/ui/canvas.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_image.h"

namespace {

using host::Color32;

class RenderTextureTest : public ::testing::Test {
 protected:
  host::SceneObject& CanvasWith(const char* name, host::Color color) {
    host::SceneObject& root = engine.GetScene().CreateObject(name);
    root.AddComponent<host::Canvas>();
    Fill(root, color, {0, 0}, {1, 1});
    return root;
  }
  // An image over the part of the parent between the two anchors.
  host::SceneObject& Fill(host::SceneObject& parent, host::Color color, host::Vec2 min, host::Vec2 max) {
    host::SceneObject& object = engine.GetScene().CreateObject("image", &parent);
    auto& rect = object.AddComponent<host::RectTransform>();
    rect.SetAnchors(min, max);
    // With a zero size delta the rectangle is exactly the area between the anchors, so the anchors
    // alone decide what is covered.
    rect.SetSizeDelta({0, 0});
    object.AddComponent<host::UIImage>().SetColor(color);
    return object;
  }
  static int Count(const host::FrameImage& image, Color32 colour) {
    int count = 0;
    // Only red, green and blue are compared, and exactly; alpha is ignored, and blended pixels
    // count for neither colour.
    for (const Color32& pixel : image.pixels) count += pixel.r == colour.r && pixel.g == colour.g && pixel.b == colour.b;
    return count;
  }

  host::Engine engine;
};

TEST_F(RenderTextureTest, DrawsOnlyTheGivenPartOfTheSceneAtThePicturesSize) {
  CanvasWith("Screen", host::Color::Blue());
  host::SceneObject& card = CanvasWith("Card", host::Color::Red());
  host::SceneObject& left = Fill(card, host::Color::Green(), {0, 0}, {0.5f, 1});
  host::RenderTexture texture(64, 48);
  EXPECT_EQ(texture.Picture(), nullptr);
  ASSERT_TRUE(texture.Render(card, nullptr));
  ASSERT_NE(texture.Picture(), nullptr);
  const host::FrameImage& image = texture.Picture()->Image();
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  EXPECT_EQ(Count(image, {0, 0, 255, 255}), 0) << "the rest of the scene stays out";
  // Column 10 lies in the green left half and column 54 in the red right half, both well away from
  // the seam at 32.
  EXPECT_EQ(image.At(10, 24).g, 255);
  EXPECT_EQ(image.At(54, 24).r, 255);
  // The green half is 32 * 48 = 1536 pixels. The bound of 1440 allows for two columns of 48 at the
  // seam that are not pure green.
  EXPECT_GT(Count(image, {0, 255, 0, 255}), 64 * 48 / 2 - 48 * 2);

  // A second drawing follows the part as it is now, and leaves the first picture alone.
  const auto first = texture.Picture();
  // With the green image inactive, the red one behind it shows over the full 64 * 48 pixels.
  left.SetActive(false);
  ASSERT_TRUE(texture.Render(card, nullptr));
  EXPECT_EQ(Count(texture.Picture()->Image(), {255, 0, 0, 255}), 64 * 48);
  EXPECT_EQ(first->Image().At(10, 24).g, 255);
}

TEST_F(RenderTextureTest, ClearsToTheCamerasBackground) {
  host::SceneObject& holder = engine.GetScene().CreateObject("Holder");
  auto& camera = holder.AddComponent<host::Camera>();
  // The holder has nothing to draw, so the picture is background only: this cyan with the camera,
  // black without one.
  camera.SetBackgroundColor(host::Color{0, 1, 1, 1});
  host::RenderTexture texture(16, 16);
  ASSERT_TRUE(texture.Render(holder, &camera));
  EXPECT_EQ(Count(texture.Picture()->Image(), {0, 255, 255, 255}), 16 * 16);
  ASSERT_TRUE(texture.Render(holder, nullptr));
  EXPECT_EQ(Count(texture.Picture()->Image(), {0, 0, 0, 255}), 16 * 16);
}

}  // namespace
