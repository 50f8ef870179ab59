/*
 * Checks that a channel's message function runs only when its text will be written, and how the
 * text, level and settings come out. The fixture installs settings with the master and the Quests
 * channel on and counts each message function that runs, while a log capture collects what was
 * written. The settings are static and shared by all tests, so a test that changes them puts them
 * back through ResetSettings.
 */
#include "foundation/log/jlog.h"

#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/log/log.h"
#include "host/resources/resources.h"

namespace {

class JLogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    JLogSettings settings;
    settings.ActiveLog = true;
    settings.Quests = true;
    JLog::SetSettings(settings);
  }
  void TearDown() override { JLog::ResetSettings(); }

  int evaluated = 0;
  auto Message(std::string text) {
    // The returned function counts its own runs, so a test can tell a message that was built and
    // dropped from one that was not built.
    return [this, text] {
      ++evaluated;
      return text;
    };
  }
  host::LogCapture capture;
};

TEST_F(JLogTest, GatingNeverEvaluatesASilencedMessage) {
  JLog::Sogan(Message("off channel"));
  EXPECT_EQ(evaluated, 0);
  JLog::Settings().ActiveLog = false;
  JLog::Quests(Message("master off"));
  JLog::Quests(Message("master off"), JLogType::Error);
  EXPECT_EQ(evaluated, 0);
  EXPECT_TRUE(capture.Entries().empty());

  // The force argument passes both gates: Sogan is off in the settings and the master has just
  // been switched off.
  JLog::Sogan(Message("forced"), true);
  JLog::Quests(Message("forced error"), JLogType::Error, true);
  EXPECT_EQ(evaluated, 2);
  EXPECT_TRUE(capture.Contains(host::LogLevel::Normal, "Sogan: forced"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "Quests: forced error"));
}

TEST_F(JLogTest, ChannelTextAndLevels) {
  JLog::Quests(Message("goal checked"));
  JLog::Quests(Message(""), JLogType::Warning);
  // A level outside the enum writes nothing, which is why three calls leave two entries.
  JLog::Quests(Message("x"), static_cast<JLogType>(7));
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].message, "Quests: goal checked");
  EXPECT_EQ(capture.Entries()[0].level, host::LogLevel::Normal);
  EXPECT_EQ(capture.Entries()[1].message, "Quests: ");
  EXPECT_EQ(capture.Entries()[1].level, host::LogLevel::Warning);
}

TEST(JLogSettings, ReadsFlagsByNameAndTreatsOthersAsOff) {
  const auto settings = JLogSettings::FromJson(nlohmann::json{{"ActiveLog", true}, {"Cloud", true}, {"Path", "yes"}});
  EXPECT_TRUE(settings.ActiveLog);
  EXPECT_TRUE(settings.Cloud);
  EXPECT_FALSE(settings.Path);
  EXPECT_FALSE(settings.Sogan);
}

TEST(JLogSettings, AMissingResourceSilencesEveryChannel) {
  host::LogCapture capture;
  JLog::ResetSettings();
  // The root is restored before the expectations, so a failing one cannot leave the bad path to
  // later tests.
  const auto root = host::Resources::Root();
  host::Resources::SetRoot("/nonexistent-assets");
  JLog::Sogan([] { return std::string("unseen"); });
  host::Resources::SetRoot(root);
  EXPECT_FALSE(capture.Contains(host::LogLevel::Normal, "unseen"));
  EXPECT_FALSE(JLog::Settings().ActiveLog);
  // The failed load is kept as the current settings. Dropping it makes the next read load again,
  // now from the restored root.
  JLog::ResetSettings();
  EXPECT_TRUE(JLog::Settings().ActiveLog) << "the shipped settings switch the master on";
}

}  // namespace
