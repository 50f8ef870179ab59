/*
 * Checks how one analytics event fans out to the registered adapters, which debug text it logs,
 * and what the two real adapters write to disk. Two recording adapters, E and C, append to one
 * shared journal, so the journal shows both who received an event and in what order. The adapter
 * registry is static, so the fixture empties it before and after each test. The last tests need no
 * fixture: they check number texts and the JSON lines in a temporary directory.
 */
#include "foundation/analytics/tracy.h"

#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/errors/exceptions.h"
#include "foundation/log/jlog.h"
#include "host/log/log.h"
#include "platform/analytics/analytics_sinks.h"

namespace {

using Morvane::Library::AnalyticsAdapterBase;
using Morvane::Library::Analyter;
using Morvane::Library::Tracy;

// Writes one journal string per call: "C:start", "C:app-id" for an event without data,
// "C:GamePlayed/2" for one with data. The number counts strings rather than pairs, so one key with
// its value gives 2. The journal is borrowed and must outlive the adapter.
struct RecordingAdapter : AnalyticsAdapterBase {
  explicit RecordingAdapter(Analyter kind, std::vector<std::string>* journal, std::string tag)
      : AnalyticsAdapterBase(kind), journal(journal), tag(std::move(tag)) {}
  void StartSession() override { journal->push_back(tag + ":start"); }
  void LogEvent(std::string_view eventId) override { journal->push_back(tag + ":" + std::string(eventId)); }
  void LogEvent(std::string_view eventId, std::span<const std::string_view> data) override {
    // Throws before the journal is touched, so a failing adapter leaves no trace there. The
    // overload without data ignores the flag.
    if (failing) throw System::ArgumentException("adapter broke");
    journal->push_back(tag + ":" + std::string(eventId) + "/" + std::to_string(data.size()));
  }
  std::vector<std::string>* journal;
  std::string tag;
  bool failing = false;
};

class TracyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Tracy::UnregisterAll();
    JLogSettings settings;
    settings.ActiveLog = settings.Tracy = settings.TracyTrig = true;
    JLog::SetSettings(settings);
    // E is registered before C, and the expected journals rely on that order.
    engine = Add(Analyter::EngineAnalytics, "E");
    crash = Add(Analyter::CrashReport, "C");
  }
  void TearDown() override {
    // The registry shares ownership of the adapters, and they point at this fixture's journal.
    // Left registered, they would write to a destroyed vector in a later test.
    Tracy::UnregisterAll();
    JLog::ResetSettings();
  }
  std::shared_ptr<RecordingAdapter> Add(Analyter kind, std::string tag) {
    auto adapter = std::make_shared<RecordingAdapter>(kind, &journal, std::move(tag));
    Tracy::Register(adapter);
    return adapter;
  }

  std::vector<std::string> journal;
  std::shared_ptr<RecordingAdapter> engine, crash;
  host::LogCapture capture;
};

TEST_F(TracyTest, ExclusionByKind) {
  auto secondCrash = Add(Analyter::CrashReport, "C2");
  Tracy::Register(secondCrash);  // the same object twice is held once
  // The leading kind names who is left out, not who is addressed. With EngineAnalytics excluded,
  // both crash adapters receive the event, C2 once despite its second registration.
  Tracy::Log(Analyter::EngineAnalytics, "Button Tapped", {"Name button tapped", "Home:: Options"});
  EXPECT_EQ(journal, (std::vector<std::string>{"C:Button Tapped/2", "C2:Button Tapped/2"}));

  journal.clear();
  const Analyter both[] = {Analyter::EngineAnalytics, Analyter::CrashReport};
  const std::string_view data[] = {"k", "v"};
  Tracy::Log(both, "Nobody", data);
  EXPECT_TRUE(journal.empty());
  // The text is built even when every adapter is excluded, and it lists the excluded kinds in the
  // order given.
  const std::string& text = Tracy::LastLogMessage();
  EXPECT_TRUE(text.ends_with("\n Excluded: EngineAnalytics, CrashReport.")) << text;
  // An empty exclusion list reaches all three adapters: E, C and C2.
  Tracy::Log(std::span<const Analyter>{}, "Everybody", data);
  EXPECT_EQ(journal.size(), 3u);
}

TEST_F(TracyTest, OddDataFailsBeforeAnythingIsWritten) {
  try {
    // Three strings leave "Best score" without a value. The check comes before the debug text and
    // the adapters, so neither the log nor the journal has an entry.
    Tracy::Log("GamePlayed", {"Score", "3", "Best score"});
    FAIL();
  } catch (const System::ArgumentException& e) {
    EXPECT_EQ(e.what(), Tracy::ARGUMENT_EXP_MSG);
  }
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(TracyTest, DebugTextAndPrintNextLog) {
  // The request covers one event: the first goes out on the TracyTrig channel, and the second is
  // back on Tracy. Both channels are on in SetUp, otherwise an entry would be missing here.
  Tracy::PrintNextLog();
  Tracy::Log("Gift Opened", {"Coins in gift", "25"});
  Tracy::Log("Gift Opened", {"Coins in gift", "30"});
  ASSERT_EQ(capture.Entries().size(), 2u);
  EXPECT_EQ(capture.Entries()[0].message, "TracyTrig: Event: [Gift Opened] \nData: \nCoins in gift = 25");
  EXPECT_EQ(capture.Entries()[1].message, "Tracy: Event: [Gift Opened] \nData: \nCoins in gift = 30");
}

TEST_F(TracyTest, StartSessionSendsTheAppIdAfterEachStart) {
  Tracy::StartSession("app-id");
  // The app id travels as an event without data, and E gets both its calls before C gets its
  // first.
  EXPECT_EQ(journal, (std::vector<std::string>{"E:start", "E:app-id", "C:start", "C:app-id"}));
}

TEST_F(TracyTest, AFailingAdapterIsLoggedAndSkipped) {
  engine->failing = true;
  EXPECT_NO_THROW(Tracy::Log("GamePlayed", {"Score", "3"}));
  // E comes first in the registry, so C's entry shows that the loop went on after the exception.
  EXPECT_EQ(journal, std::vector<std::string>{"C:GamePlayed/2"});
  EXPECT_TRUE(capture.Contains(host::LogLevel::Error, "adapter broke"));
}

TEST(TracyValueTexts, NumbersAndFlags) {
  EXPECT_EQ(Tracy::BoolText(true), "True");
  EXPECT_EQ(Tracy::FloatText(1.5f), "1.5");
  // Seven significant digits are kept: 12.3456789 becomes 12.34568.
  EXPECT_EQ(Tracy::FloatText(12.3456789f), "12.34568");
  EXPECT_EQ(Tracy::FloatText(100.0f), "100");
  EXPECT_EQ(Tracy::DurationText(12.3456), "12.35");
  // 0.125 is exact in binary, so it is a true tie between 0.12 and 0.13, and the even last digit
  // wins.
  EXPECT_EQ(Tracy::DurationText(0.125), "0.12") << "halves to even";
  EXPECT_EQ(Tracy::DurationText(7), "7");
}

TEST(AnalyticsAdapters, WriteJsonLinesAndRefuseRepeatedKeys) {
  // The process id keeps test processes that run at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("tracy_sinks_" + std::to_string(::getpid()));
  auto engineSink = std::make_shared<platform::EngineAnalyticsSink>(dir);
  auto crashSink = std::make_shared<platform::CrashReporterSink>(dir);
  Morvane::Library::EngineAnalyticsAdapter engineAdapter(engineSink);
  Morvane::Library::CrashReportAdapter crashAdapter(crashSink);
  const std::string_view data[] = {"Score", "3", "Best score", "9"};
  engineAdapter.LogEvent("GamePlayed", data);
  crashAdapter.LogEvent("GamePlayed", data);
  // The key k appears twice. The adapter must refuse the event before writing, as the line count
  // at the end of this test checks.
  const std::string_view repeated[] = {"k", "1", "k", "2"};
  EXPECT_THROW(crashAdapter.LogEvent("Twice", repeated), System::ArgumentException);

  std::ifstream engineFile(engineSink->File());
  std::string line;
  ASSERT_TRUE(std::getline(engineFile, line));
  const auto record = nlohmann::json::parse(line);
  EXPECT_EQ(record["event"], "GamePlayed");
  EXPECT_EQ(record["parameters"]["Best score"], "9");
  std::ifstream crashFile(crashSink->File());
  ASSERT_TRUE(std::getline(crashFile, line));
  EXPECT_EQ(nlohmann::json::parse(line)["attributes"]["Score"], "3");
  EXPECT_FALSE(std::getline(crashFile, line)) << "the refused event was not written";
  std::filesystem::remove_all(dir);
}

}  // namespace
