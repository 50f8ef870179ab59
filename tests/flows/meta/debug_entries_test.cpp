#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "app/input_script.h"
#include "host/log/log.h"
#include "services/devtools/debug_entries.h"

namespace {

TEST(DebugEntries, NamedActionsRunByNameOnceRegisteredAndUnknownNamesRunNothing) {
  DebugEntries entries;
  int runs = 0;
  EXPECT_TRUE(entries.Add("Count", [&runs] { ++runs; }));
  host::LogCapture capture;
  EXPECT_FALSE(entries.Add("Count", [&runs] { runs += 100; })) << "the first action keeps its name";
  EXPECT_FALSE(entries.Add("", [] {}));
  EXPECT_TRUE(entries.Run("Count"));
  EXPECT_FALSE(entries.Run("Nobody"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "No debug entry named Nobody"));
  EXPECT_EQ(runs, 1);
  entries.Add("Another", [] {});
  EXPECT_EQ(entries.Names(), (std::vector<std::string>{"Another", "Count"}));
  entries.Remove("Count");
  EXPECT_FALSE(entries.Has("Count"));
}

TEST(DebugEntries, AScriptLineNamesTheEntryToRun) {
  const auto parsed = app::ParseInputScript("3 debug GiveFreeGiftNow\n");
  const auto& lines = std::get<std::vector<app::ScriptedInput>>(parsed);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].kind, app::ScriptedInput::Kind::Debug);
  EXPECT_EQ(lines[0].name, "GiveFreeGiftNow");
  EXPECT_TRUE(std::holds_alternative<std::string>(app::ParseInputScript("3 debug\n")));
  EXPECT_TRUE(std::holds_alternative<std::string>(app::ParseInputScript("3 debug A B\n")));
}

}  // namespace
