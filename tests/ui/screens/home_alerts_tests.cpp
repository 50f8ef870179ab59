/*
 * Queues alerts and brings the navigator back home to see when they run. Each arrival takes one
 * alert from the queue, in the order they were added, and runs it on the next frame, its action
 * before its completion callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/schedule/scheduler.h"
#include "tests/ui/screen_fixture.h"
#include "ui/background/ingame_alerts_director.h"

namespace {

class HomeAlertsTest : public SceneNavigatorTest {
 protected:
  void SetUp() override {
    SceneNavigatorTest::SetUp();
    StartAtHome();
    MakeUnit(IDUI::M::S5Options);
    director = IngameAlertsDirector::me();
    engine.StepFrame();
  }

  void ReturnHome() {
    Juliet::ShowUnit(IDUI::M::S5Options);
    Juliet::ShowUnit(IDUI::M::S1Home);
  }

  host::Scheduler scheduler{engine};
  IngameAlertsDirector* director = nullptr;
};

TEST_F(HomeAlertsTest, EachArrivalHomeRunsOneAlertAFrameLater) {
  std::vector<std::string> ran;
  director->EnqueueAlertForHomeEntering([&ran] { ran.push_back("first"); }, [&ran] { ran.push_back("first done"); });
  director->EnqueueAlertForHomeEntering([&ran] { ran.push_back("second"); }, nullptr);
  director->EnqueueAlertForHomeEntering(nullptr, nullptr);

  engine.StepFrame();
  EXPECT_TRUE(ran.empty()) << "nothing at launch, without a transition";
  ReturnHome();
  EXPECT_TRUE(ran.empty());
  engine.StepFrame();
  EXPECT_EQ(ran, (std::vector<std::string>{"first", "first done"}));

  // Two more arrivals empty the queue: one runs "second", the other takes the alert with two null
  // functions, which leaves "second" as the last entry.
  ReturnHome();
  engine.StepFrame();
  ReturnHome();
  engine.StepFrame();
  EXPECT_EQ(ran.back(), "second");
  EXPECT_EQ(director->QueuedCount(), 0u) << "an alert without actions is taken and does nothing";
}

}  // namespace
