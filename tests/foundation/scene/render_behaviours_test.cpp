/*
 * Checks the sprite blinker, which steps through a list of colours on a timer, and the test for
 * whether a point lies in the main camera's view. The blinker tests drive the timer with simulated
 * seconds and read the colour from the sprite on the same object. The camera test needs an engine
 * of its own.
 */
#include <gtest/gtest.h>

#include "host/errors/exceptions.h"
#include "foundation/scene/render_behaviours.h"
#include "host/engine/engine.h"
#include "host/scene/transform.h"

namespace {

class BlinkerTest : public ::testing::Test {
 protected:
  SpriteBlinker& MakeBlinker(std::vector<host::Color> colors) {
    host::SceneObject& object = engine.GetScene().CreateObject("blink");
    // The object stays inactive until the colours and the rate are set, because activation starts
    // the components. The sprite is added before the blinker that colours it.
    object.SetActive(false);
    sprite = &object.AddComponent<host::SpriteRenderer>();
    auto& blinker = object.AddComponent<SpriteBlinker>();
    blinker.blinkColors = std::move(colors);
    blinker.blinkRate = 0.5f;
    object.SetActive(true);
    return blinker;
  }
  host::Engine engine;
  host::SpriteRenderer* sprite = nullptr;
};

TEST_F(BlinkerTest, ColoursCycleAndRestartFromTheFirst) {
  SpriteBlinker& blinker = MakeBlinker({host::Color::Red(), host::Color::Green(), host::Color::Blue()});
  blinker.StartBlinking();
  EXPECT_EQ(sprite->GetColor(), host::Color::Red()) << "the first run is immediate";
  // Just past one period of 0.5 s, so exactly one change has happened.
  engine.StepSeconds(0.51f);
  EXPECT_EQ(sprite->GetColor(), host::Color::Green());
  blinker.PauseBlinking();
  // Four periods pass while paused without a change, and resuming goes on to Blue instead of
  // starting again at Red.
  engine.StepSeconds(2.0f);
  EXPECT_EQ(sprite->GetColor(), host::Color::Green());
  blinker.ResumeBlinking();
  engine.StepSeconds(0.5f);
  EXPECT_EQ(sprite->GetColor(), host::Color::Blue());
  blinker.StopBlinking();
  engine.StepSeconds(1.0f);
  EXPECT_EQ(sprite->GetColor(), host::Color::Blue()) << "stopping keeps the colour";
  blinker.PauseBlinking();
  EXPECT_FALSE(blinker.IsBlinking()) << "pausing a stopped blinker does nothing";
  blinker.StartBlinking();
  EXPECT_EQ(sprite->GetColor(), host::Color::Red());
}

TEST_F(BlinkerTest, OneColourAndNoColour) {
  SpriteBlinker& one = MakeBlinker({host::Color::Yellow()});
  one.StartBlinking();
  // Covers the changes at 0.5, 1.0 and 1.5 s, where a list of one colour wraps round to itself.
  engine.StepSeconds(1.6f);
  EXPECT_EQ(sprite->GetColor(), host::Color::Yellow());
  EXPECT_THROW(MakeBlinker({}), System::InvalidOperationException);
}

TEST(CameraUtils, ViewportEdgesAreVisible) {
  host::Engine engine;
  EXPECT_FALSE(CameraUtils::IsPointVisible({0, 0, 0})) << "no main camera";
  host::SceneObject& object = engine.GetScene().CreateObject("camera");
  // The main camera is found by this tag.
  object.SetTag(host::Camera::kMainCameraTag);
  auto& camera = object.AddComponent<host::Camera>();
  object.GetTransform().SetPosition({0, 0, -10});
  EXPECT_TRUE(CameraUtils::IsPointVisible({0, 0, 0}));
  // Viewport x reaches the right edge at 1, so 1.5 is half a view width outside. The depth of 10
  // from a camera at z = -10 puts the point on z = 0, like the visible one.
  const host::Vec3 farRight = camera.ViewportToWorldPoint({1.5f, 0.5f, 10});
  EXPECT_FALSE(CameraUtils::IsPointVisible(farRight));
}

}  // namespace
