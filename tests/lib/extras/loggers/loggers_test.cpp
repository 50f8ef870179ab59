/*
 * Checks a logger that takes functions instead of finished texts, so that nothing is built while
 * logging is off. Output needs a manager in the scene with its switch on and the logger's own
 * switch on as well. A capture object collects what reaches the host log, and the tests compare
 * levels and texts.
 */
#include <gtest/gtest.h>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "lib/extras/loggers/loggers.h"

namespace {

class LoggersTest : public ::testing::Test {
 protected:
  // Sets the switch before Initialize, so the manager starts in the wanted state. Each call adds
  // another manager to the scene.
  LoggersManager& Manager(bool active) {
    LoggersManager& manager = engine_.GetScene().CreateObject("loggers").AddComponent<LoggersManager>();
    manager.AreLogActive = active;
    manager.Initialize();
    return manager;
  }
  host::Engine engine_;
  host::LogCapture log_;
};

TEST_F(LoggersTest, NothingIsProducedWhileEitherSwitchIsOffOrThereIsNoManager) {
  int produced = 0;
  // Counts its own calls, which shows whether a text was built even if nothing was logged.
  const LogFunc producer = [&] {
    ++produced;
    return std::string("x");
  };
  const ArgsFunc args = {producer};
  Logger logger;
  logger.IsActive = true;
  logger.Log(producer);  // no manager yet
  Manager(false);
  logger.LogError(producer);
  logger.LogWarningFormat(producer, &args);
  Manager(true);
  logger.IsActive = false;
  logger.LogFormat(producer, &args);
  EXPECT_EQ(produced, 0);
  EXPECT_TRUE(log_.Entries().empty());
}

TEST_F(LoggersTest, PrefixAndFormatTexts) {
  Manager(true);
  Logger logger;
  logger.IsActive = true;
  logger.prefix = "Net";
  logger.LogWarning([] { return std::string("lost"); });
  // An empty prefix also drops the colon and space.
  logger.prefix = "";
  logger.Log([] { return std::string("lost"); });
  logger.prefix = "P";
  const ArgsFunc args = {[] { return std::string("7"); }};
  logger.LogErrorFormat([] { return std::string("{0}"); }, &args);
  // Without arguments the text is not formatted, so the braces stay as they are.
  logger.LogFormat([] { return std::string("{0}!"); }, nullptr);
  ASSERT_EQ(log_.Entries().size(), 4u);
  EXPECT_EQ(log_.Entries()[0].message, "Net: lost");
  EXPECT_EQ(log_.Entries()[0].level, host::LogLevel::Warning);
  EXPECT_EQ(log_.Entries()[1].message, "lost");
  EXPECT_EQ(log_.Entries()[2].message, "P: 7");
  EXPECT_EQ(log_.Entries()[2].level, host::LogLevel::Error);
  EXPECT_EQ(log_.Entries()[3].message, "P: {0}!");
}

TEST_F(LoggersTest, DummyTrackingProviderAcceptsEverything) {
  DummyTrackingProvider provider;
  // The calls go through the interface, the way code that does not know the concrete provider
  // would make them.
  ITrackingProvider& tracking = provider;
  tracking.StartSession(true, false, "");
  tracking.LogEventWithParams("e", nullptr);
  tracking.SetGender(Gender::Female);
  tracking.SetAge(-1);
  EXPECT_TRUE(log_.Entries().empty());
}

}  // namespace
