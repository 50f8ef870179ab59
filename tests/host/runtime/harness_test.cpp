/*
 * Checks the headless harness itself, which other tests can use to run a whole engine without a
 * screen. One test lets input, scheduler and component updates work together through stepped
 * frames; the other presses a button found by its object's name.
 */
#include <gtest/gtest.h>

#include "host/input/input.h"
#include "host/schedule/scheduler.h"
#include "host/tween/tween_service.h"
#include "host/ui/canvas.h"
#include "host/ui/input_dispatcher.h"
#include "host/ui/rect_transform.h"
#include "host/ui/ui_button.h"
#include "host/ui/ui_image.h"
#include "tests/support/headless_harness.h"

namespace {

// Counts the touches that began, as a gameplay tap reader would.
class TapCounter : public host::Component {
 public:
  int taps = 0;

 protected:
  // Counts frames in which a touch began, so a tap is seen only if a frame runs while its start is
  // current.
  void OnUpdate() override {
    if (host::Input::Of(host::Engine::Current())->TouchBeganThisFrame()) ++taps;
  }
};

TEST(HeadlessHarnessTest, RunsEveryServiceOfTheFrame) {
  test_support::HeadlessHarness harness;
  TapCounter& counter = harness.Scene().CreateObject("counter").AddComponent<TapCounter>();
  int delayed = 0;
  harness.Runtime().Schedule().After(0.5f, [&] { ++delayed; });
  harness.Tap();
  harness.Tap();
  // No step is called in between, so each Tap has to run its own frames for the counter to see it.
  EXPECT_EQ(counter.taps, 2);
  harness.StepSeconds(0.5f);
  EXPECT_EQ(delayed, 1);
  EXPECT_TRUE(std::filesystem::is_directory(harness.DataDirectory().Path()));
}

TEST(HeadlessHarnessTest, PressesAButtonByItsObjectName) {
  test_support::HeadlessHarness harness;
  host::SceneObject& canvasObject = harness.Scene().CreateObject("Canvas");
  canvasObject.AddComponent<host::Canvas>();
  canvasObject.AddComponent<host::InputDispatcher>();
  host::SceneObject& buttonObject = harness.Scene().CreateObject("PlayButton", &canvasObject);
  auto& rect = buttonObject.AddComponent<host::RectTransform>();
  rect.SetSizeDelta({300, 120});
  buttonObject.AddComponent<host::UIImage>();
  auto& button = buttonObject.AddComponent<host::UIButton>();
  int clicks = 0;
  button.OnClick().Add(host::Event<>::Handler::FromCallable(&clicks, &clicks, [&] { ++clicks; }));
  harness.Step();
  EXPECT_TRUE(harness.TapButton("PlayButton"));
  // An unknown name is answered with false and must not click anything else, so the count stays at
  // one.
  EXPECT_FALSE(harness.TapButton("NoSuchButton"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
