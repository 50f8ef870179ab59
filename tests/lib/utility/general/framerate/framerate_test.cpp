/*
 * Tests the frame rate tools: a monitor that averages the latest frame times and raises alerts,
 * and the on-screen counters with their colours. The monitor is fed frame times by hand, so its
 * averages are exact, while the counters run in an engine with a fixed frame length and are judged
 * by the text and draw commands they produce.
 */
#include <vector>

#include <gtest/gtest.h>

#include "host/device/application.h"
#include "host/device/screen.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/render/camera.h"
#include "host/render/draw_list_collector.h"
#include "host/ui/ui_text.h"
#include "lib/utility/general/framerate/fps_monitor.h"

namespace Kovra::Utils::X5355::Monitoring {
namespace {

// Records the alerts it receives. The handlers capture this, so the object must stay in place for
// as long as the monitor can raise events.
struct Alerts {
  std::vector<int> started;
  int ended = 0;
  int tag = 0;
  void Listen(FPSMonitorServiceView& monitor) {
    monitor.FPSAlertStarted().Add(
        FPSMonitorServiceView::AlertStarted::Handler::FromCallable(this, &tag, [this](int rate) { started.push_back(rate); }));
    monitor._FPSAlertEnded().Add(FPSMonitorServiceView::AlertEnded::Handler::FromCallable(this, &tag, [this] { ++ended; }));
  }
};

TEST(FPSMonitorTest, AlertsWhenTheFullRingAveragesAtOrBelowTheThreshold) {
  host::Engine engine;
  auto& monitor = engine.GetScene().CreateObject("monitor").AddComponent<FPSMonitorServiceView>();
  Alerts alerts;
  alerts.Listen(monitor);
  EXPECT_EQ(monitor.GetAverageFPS(), 0);
  monitor.Initialize(4, 30);
  // Three frames of one second average 1 fps, well below 30, yet three of four slots raise
  // nothing.
  for (int i = 0; i < 3; ++i) monitor.RecordFrame(1.0f);  // slow, but the ring is not full
  EXPECT_TRUE(alerts.started.empty());
  // Starting over must empty the ring. Had the slow frames stayed, the next frame would fill it
  // and raise an alert at 4 / 3.0625, about 1 fps, before the expected 16.
  monitor.Deinitialize();
  monitor.Initialize(4, 30);
  for (int i = 0; i < 4; ++i) monitor.RecordFrame(1.0f / 16.0f);
  EXPECT_EQ(alerts.started, std::vector<int>{16});
  std::vector<int> rates;
  for (int i = 0; i < 3; ++i) {
    monitor.RecordFrame(1.0f / 64.0f);
    rates.push_back(monitor.GetAverageFPS());
  }
  // Each fast frame replaces a slow one: 4 / (13/64) = 19.7, 4 / (10/64) = 25.6 and 4 / (7/64) =
  // 36.6, cut to whole numbers. 19 and 25 are still under the threshold but raise no second alert;
  // 36 ends the first.
  EXPECT_EQ(rates, (std::vector<int>{19, 25, 36}));
  EXPECT_EQ(alerts.ended, 1);
  EXPECT_EQ(alerts.started.size(), 1u);

  monitor.Initialize(2, 16);
  monitor.RecordFrame(1.0f / 16.0f);
  monitor.RecordFrame(1.0f / 16.0f);
  EXPECT_EQ(alerts.started.back(), 16);  // equal to the threshold counts
  // Leaves two frames in 1/16 s, which is 32 fps and above the threshold of 16. The next zero
  // makes the total time zero.
  monitor.RecordFrame(0.0f);
  monitor.RecordFrame(0.0f);
  EXPECT_EQ(monitor.GetAverageFPS(), std::numeric_limits<int>::max());  // no 1 / 0
  EXPECT_EQ(alerts.ended, 2);
}

}  // namespace
}  // namespace Kovra::Utils::X5355::Monitoring

namespace Kovra::Debugx {
namespace {

TEST(RateColorTest, BandsAtTenAndThirty) {
  const host::Color dim = host::Color{0.0f, 1.0f, 0.0f, 1.0f} * 0.8f;
  EXPECT_EQ(RateColor(8.0f, dim), host::Color::Red());
  EXPECT_EQ(RateColor(20.0f, dim), host::Color::Yellow());
  // Above the upper band the given colour comes back unchanged. The 0.8 factor applies to alpha as
  // well.
  EXPECT_EQ(RateColor(45.0f, dim), (host::Color{0.0f, 0.8f, 0.0f, 0.8f}));
}

TEST(FramesPerSecondTest, ShowsTheRateScaledByTimeAndNeedsATextComponent) {
  host::Engine engine({1.0f / 40.0f});
  host::SceneObject& object = engine.GetScene().CreateObject("fps");
  auto& text = object.AddComponent<host::UIText>();
  object.AddComponent<FramesPerSecond>();
  // Half time scale halves the shown rate: 40 * 0.5 = 20, which lies in the yellow band.
  engine.Time().SetTimeScale(0.5f);
  engine.StepSeconds(1.1f);
  EXPECT_EQ(text.Text(), "20");
  EXPECT_EQ(text.GetColor(), host::Color::Yellow());

  host::LogCapture log;
  auto& lonely = engine.GetScene().CreateObject("lonely").AddComponent<FramesPerSecond>();
  engine.StepFrame();
  // Without a text component to write to, the counter warns and switches itself off.
  EXPECT_FALSE(lonely.Enabled());
  EXPECT_TRUE(log.Contains(host::LogLevel::Warning, "needs a GUIText component"));
}

TEST(CountersTest, HudShowsRatesAndFpsDisplayOnlyInDevelopmentBuilds) {
  host::Screen::SetSize(400, 300);
  host::Engine engine({1.0f / 50.0f});
  host::SceneObject& cameraObject = engine.GetScene().CreateObject("Main Camera");
  cameraObject.SetTag(host::Camera::kMainCameraTag);
  cameraObject.AddComponent<host::Camera>();
  auto& hud = cameraObject.AddComponent<HUDFPS>();
  hud.showFixedFPS = true;
  auto& display = cameraObject.AddComponent<FPSDisplay>();
  engine.StepSeconds(1.0f);
  EXPECT_NEAR(hud.Fps(), 50.0f, 0.5f);
  EXPECT_NEAR(hud.FixedFps(), 50.0f, 3.0f);

  host::DrawListCollector collector;
  host::DrawList list;
  // The display has been stepped for a second, but outside development builds it neither measures
  // nor draws.
  host::Application::SetDevelopmentBuild(false);
  collector.Collect(engine.GetScene(), host::Screen::Size(), list);
  EXPECT_EQ(list.Commands().size(), 2u);  // the two HUD lines only
  EXPECT_EQ(display.deltaTime, 0.0f);

  host::Application::SetDevelopmentBuild(true);
  engine.StepSeconds(1.0f);
  collector.Collect(engine.GetScene(), host::Screen::Size(), list);
  // Three and not five commands: collecting again replaces the earlier list. The assertion also
  // guards the index below.
  ASSERT_EQ(list.Commands().size(), 3u);
  const auto& label = std::get<host::TextCommand>(list.Commands()[2]);
  EXPECT_EQ(label.fontSize, 6.0f);  // 300 * 2 / 100
  // Compares from the bracket on, leaving the text before it unchecked.
  EXPECT_EQ(list.String(label.text).substr(list.String(label.text).find('(')), "(50 fps)");
  const auto& fixed = std::get<host::TextCommand>(list.Commands()[1]);
  EXPECT_EQ(fixed.box.height, 270.0f);
  // Flag and screen size are global, so both are put back for the tests that follow.
  host::Application::SetDevelopmentBuild(false);
  host::Screen::SetSize(1080, 1920);
}

}  // namespace
}  // namespace Kovra::Debugx
