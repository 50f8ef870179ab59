/*
 * Feeds touches and back-key presses to the injector and checks what the following frames show.
 * Injected events wait in a queue until the engine steps; a step then applies what fits into one
 * frame, and the rest waits for later ones. Thus a quick tap is still seen as a press and then a
 * release. An input belongs to the engine it is built on, and the backend bridge passes canvas
 * events on to such an input after converting their positions.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/input/input.h"
#include "host/input/input_backend_bridge.h"

namespace host {
namespace {

using Kind = InputInjector::Kind;

// One frame's touches as "finger:phase" words, e.g. "0:began 1:moved".
std::string Frame(const Input& input) {
  // Indexed by the numeric value of the phase, so the order here has to match the order of the
  // enum.
  static const char* const kNames[] = {"began", "moved", "stationary", "ended", "canceled"};
  std::string out;
  for (const Touch& touch : input.Touches()) {
    if (!out.empty()) out += ' ';
    out += std::to_string(touch.fingerId) + ":" + kNames[static_cast<int>(touch.phase)];
  }
  return out;
}

struct SequenceCase {
  const char* name;
  std::vector<InputInjector::Event> events;  // all injected before the first frame
  std::vector<std::string> frames;           // what each following frame shows
};

class InputSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(InputSequenceTest, EachFingerChangesPhaseAtMostOncePerFrame) {
  Engine engine;
  Input input(engine);
  for (const auto& e : GetParam().events) {
    switch (e.kind) {
      case Kind::Down: input.Injector().TouchDown(e.position, e.fingerId); break;
      case Kind::Move: input.Injector().TouchMove(e.position, e.fingerId); break;
      case Kind::Up: input.Injector().TouchUp(e.position, e.fingerId); break;
      case Kind::Cancel: input.Injector().TouchCancel(e.fingerId); break;
      case Kind::Back: input.Injector().PressBack(); break;
    }
  }
  for (size_t i = 0; i < GetParam().frames.size(); ++i) {
    engine.StepFrame();
    EXPECT_EQ(Frame(input), GetParam().frames[i]) << "frame " << i + 1;
  }
  // The listed frames must use up the queue, including events that were dropped; anything left
  // would show up in a later frame.
  EXPECT_EQ(input.Injector().PendingCount(), 0u);
}

// In the two-tap case the four events of finger 0 take four frames, and the fifth is empty because
// an ended touch is gone one frame later. Fingers do not hold each other up: in
// FingersAreIndependent, finger 1 begins in frame 1 although it was injected after the release of
// finger 0, which waits for frame 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, InputSequenceTest,
    ::testing::Values(
        SequenceCase{"TapSpansTwoFrames",
                     {{Kind::Down, 0, {10, 10}}, {Kind::Up, 0, {10, 10}}},
                     {"0:began", "0:ended", ""}},
        SequenceCase{"TwoTapsOfOneFingerDoNotMerge",
                     {{Kind::Down, 0, {1, 1}}, {Kind::Up, 0, {1, 1}}, {Kind::Down, 0, {2, 2}}, {Kind::Up, 0, {2, 2}}},
                     {"0:began", "0:ended", "0:began", "0:ended", ""}},
        SequenceCase{"HeldFingerTurnsStationary",
                     {{Kind::Down, 3, {0, 0}}},
                     {"3:began", "3:stationary"}},
        SequenceCase{"FingersAreIndependent",
                     {{Kind::Down, 0, {0, 0}}, {Kind::Up, 0, {0, 0}}, {Kind::Down, 1, {5, 5}}},
                     {"0:began 1:began", "0:ended 1:stationary", "1:stationary"}},
        SequenceCase{"StrayMoveAndReleaseAreDropped",
                     {{Kind::Move, 4, {1, 1}}, {Kind::Up, 4, {1, 1}}, {Kind::Cancel, 5, {}}},
                     {"", ""}},
        SequenceCase{"CancelEndsWithoutRelease",
                     {{Kind::Down, 0, {0, 0}}, {Kind::Cancel, 0, {}}},
                     {"0:began", "0:canceled", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputTest, InjectionWaitsForTheNextFrameAndMovesWithinAFrameMerge) {
  Engine engine;
  Input input(engine);
  input.Injector().TouchDown({100, 200});
  EXPECT_EQ(input.TouchCount(), 0);  // nothing before the input phase
  engine.StepFrame();
  ASSERT_TRUE(input.TouchBeganThisFrame());
  EXPECT_EQ(input.FirstBeganTouch()->position, (Vec2{100, 200}));

  // Both moves land in one frame. The last position wins, and the delta is measured from the
  // previous frame: (130, 190) - (100, 200) = (30, -10).
  input.Injector().TouchMove({110, 200});
  input.Injector().TouchMove({130, 190});
  engine.StepFrame();
  const Touch* touch = input.FindTouch(0);
  ASSERT_NE(touch, nullptr);
  EXPECT_EQ(touch->phase, FingerPhase::Moved);
  EXPECT_EQ(touch->position, (Vec2{130, 190}));
  EXPECT_EQ(touch->deltaPosition, (Vec2{30, -10}));
  EXPECT_FALSE(input.TouchBeganThisFrame());
  EXPECT_TRUE(input.AnyTouchHeld());

  // A lifted touch is still listed during the frame in which it ends, so the count stays 1, but it
  // no longer counts as held.
  input.Injector().TouchUp({130, 190});
  engine.StepFrame();
  EXPECT_FALSE(input.AnyTouchHeld());  // lifted this frame
  EXPECT_EQ(input.TouchCount(), 1);
}

TEST(InputTest, BackKeyIsDownForOneFramePerPress) {
  Engine engine;
  Input input(engine);
  input.Injector().PressBack();
  // Two presses before one step are not merged. They take a frame each, so three steps read true,
  // true, false.
  input.Injector().PressBack();
  std::vector<bool> seen;
  for (int i = 0; i < 3; ++i) {
    engine.StepFrame();
    seen.push_back(input.BackPressedThisFrame());
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, true, false}));
}

TEST(InputTest, EachEngineHasItsOwnInput) {
  EXPECT_EQ(Input::TryCurrent(), nullptr);
  Engine outer;
  Input outerInput(outer);
  EXPECT_EQ(Input::TryCurrent(), &outerInput);
  {
    // A new engine becomes the current one at once, before it has an input, so the lookup gives
    // null instead of falling back to the outer input. When the inner engine is destroyed, the
    // outer one is current again.
    Engine inner;
    EXPECT_EQ(Input::TryCurrent(), nullptr);
    Input innerInput(inner);
    EXPECT_EQ(Input::Of(inner), &innerInput);
    EXPECT_EQ(Input::Of(outer), &outerInput);
  }
  EXPECT_EQ(Input::TryCurrent(), &outerInput);
}

TEST(InputTest, BackendBridgeTurnsCanvasPixelsIntoScreenPoints) {
  // The screen size is static and is needed to flip positions, so it is set before the touch
  // arrives.
  Screen::SetSize(1080, 1920);
  Engine engine;
  Input input(engine);
  bool quit = false;
  InputBackendBridge bridge(input, [&] { quit = true; });
  // Canvas y runs down from the top and screen y up from the bottom, so 20 becomes 1920 - 20 =
  // 1900 while x stays 100.
  bridge.OnTouch(2, TouchPhase::Began, {100, 20});  // near the top of the canvas
  bridge.OnBackKey();
  bridge.OnQuit();
  engine.StepFrame();
  ASSERT_NE(input.FindTouch(2), nullptr);
  EXPECT_EQ(input.FindTouch(2)->position, (Vec2{100, 1900}));
  EXPECT_TRUE(input.BackPressedThisFrame());
  EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace host
