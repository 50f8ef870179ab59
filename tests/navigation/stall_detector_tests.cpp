/*
 * Feeds time by hand to the stall detector while a unit withholds its completion, and counts the
 * warnings. The detector is given no navigator, as Juliet is static.
 */
#include <gtest/gtest.h>

#include "host/log/log.h"
#include "navigation_fixture.h"
#include "navigation/transition_stall_detector.h"

namespace {

TEST_F(NavigatorTest, AStalledTransitionIsReportedOnceAndANewOneIsWatchedAfresh) {
  MakeUnit(IDUI::M::S1Home);
  FakeUnit& options = MakeUnit(IDUI::M::S5Options, false);
  Juliet::SetInitialUnit(IDUI::M::S1Home);
  TransitionStallDetector detector(2.0f);
  host::LogCapture capture;

  Juliet::ShowUnit(IDUI::M::S5Options);
  detector.Advance(1.5f);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 0u);
  // 1.5 + 1.0 = 2.5 seconds passes the limit of 2. The 5 seconds that follow belong to the same
  // stall and add no second warning.
  detector.Advance(1.0f);
  detector.Advance(5.0f);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "from '7270010' to '7270050' has waited more than 2 s"));

  options.Finish();
  detector.Advance(1.5f);
  Juliet::GoBack();
  // The two steps of 1.5 seconds would make 3 if added up, but the first passed before this
  // transition began.
  detector.Advance(1.5f);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u) << "the time of an earlier transition is not carried over";
  options.Finish();

  host::Application::SetDevelopmentBuild(false);
  Juliet::ShowUnit(IDUI::M::S5Options);
  detector.Advance(60.0f);
  EXPECT_EQ(capture.Count(host::LogLevel::Warning), 1u) << "silent outside developer builds";
  options.Finish();
}

}  // namespace
