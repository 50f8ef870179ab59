/*
 * Checks that a capture rate replaces the real frame length: at 30, a frame of 0.5 seconds
 * advances time by 1/30.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"

namespace host {
namespace {

TEST(CaptureFramerateTest, FramesAdvanceByTheCaptureStepWhateverTheirLength) {
  Engine engine;
  engine.SetCaptureFramerate(30);
  engine.StepFrame(0.5f);
  EXPECT_FLOAT_EQ(engine.Time().UnscaledDeltaTime(), 1.0f / 30.0f);
  engine.SetCaptureFramerate(0);
  engine.StepFrame(0.25f);
  EXPECT_FLOAT_EQ(engine.Time().UnscaledDeltaTime(), 0.25f);
  // A negative rate is stored as 0, the value that turns capture stepping off.
  engine.SetCaptureFramerate(-5);
  EXPECT_EQ(engine.CaptureFramerate(), 0);
}

}  // namespace
}  // namespace host
