/*
 * Checks that a sliced sprite is resized to its rectangle, converted at 100 pixels per unit, plus
 * a pixel delta on each axis. The fixture puts the rectangle, the sprite and the fitter on one
 * object, and the tests change the fitter's fields between frames. The fitting happens during a
 * frame, so sizes are read after a step.
 */
#include <gtest/gtest.h>

#include "foundation/scene/sliced_sprite_fitter.h"
#include "host/engine/engine.h"

namespace {

class SlicedSpriteFitterTest : public ::testing::Test {
 protected:
  SlicedSpriteFitterTest() {
    host::SceneObject& object = engine.GetScene().CreateObject("fitted");
    rect = &object.AddComponent<host::RectTransform>();
    rect->SetSizeDelta({2.5f, 1.2f});
    sprite = &object.AddComponent<host::SlicedSpriteRenderer>();
    // A starting size that no fit in these tests produces, so an axis left at 40 or 30 was not
    // touched.
    sprite->SetDimensions({40.0f, 30.0f});
    fitter = &object.AddComponent<SlicedSpriteFitter>();
  }

  host::Vec2 FittedAfterAFrame() {
    engine.StepSeconds(0.02f);
    return sprite->Dimensions();
  }

  host::Engine engine;
  host::RectTransform* rect = nullptr;
  host::SlicedSpriteRenderer* sprite = nullptr;
  SlicedSpriteFitter* fitter = nullptr;
};

TEST_F(SlicedSpriteFitterTest, TheSpriteTakesTheRectangleInPixelsPlusTheDeltas) {
  fitter->deltaXPixels = 10.0f;
  fitter->deltaYPixels = -4.0f;
  // 2.5 * 100 + 10 = 260 and 1.2 * 100 - 4 = 116. With the width at 3.0 the next frame gives 310.
  EXPECT_EQ(FittedAfterAFrame(), (host::Vec2{260.0f, 116.0f}));
  rect->SetSizeDelta({3.0f, 1.2f});
  EXPECT_EQ(FittedAfterAFrame(), (host::Vec2{310.0f, 116.0f})) << "the fit follows the rectangle every frame";
}

TEST_F(SlicedSpriteFitterTest, AQuarterTurnSwapsTheAxesAndEachAxisCanBeLeftAlone) {
  fitter->ninetyDegreesFlip = true;
  fitter->deltaXPixels = 10.0f;
  fitter->deltaYPixels = -4.0f;
  // The rectangle's sides are swapped but the deltas stay with the sprite's axes: 1.2 * 100 + 10 =
  // 130 and 2.5 * 100 - 4 = 246.
  EXPECT_EQ(FittedAfterAFrame(), (host::Vec2{130.0f, 246.0f}));

  fitter->ninetyDegreesFlip = false;
  fitter->streatch_Y = false;
  // The turned fit left 130 by 246 behind. Going back to 40 by 30 makes it visible that y is
  // skipped, since it stays at 30.
  sprite->SetDimensions({40.0f, 30.0f});
  EXPECT_EQ(FittedAfterAFrame(), (host::Vec2{260.0f, 30.0f}));
}

TEST(SlicedSpriteFitter, AnObjectWithoutASlicedSpriteIsLeftAlone) {
  host::Engine engine;
  host::SceneObject& object = engine.GetScene().CreateObject("bare");
  object.AddComponent<host::RectTransform>();
  object.AddComponent<SlicedSpriteFitter>();
  // Reaching the end is the check: the frame runs the fitter with no sprite beside it.
  engine.StepSeconds(0.02f);
  SUCCEED() << "no sprite to fit, and no crash";
}

}  // namespace
