/*
 * Registers actions and values on a DebugPanel and checks how entries are ordered, replaced, run,
 * read and written. Entries are found by name alone, while category and sort order only decide
 * where they are listed. The panel works through the callbacks it is given, so the tests observe
 * it through captured local variables.
 */
#include "platform/debug_panel/debug_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/log/log.h"

namespace platform {
namespace {

// Flattens Entries() to names, keeping the panel's order so that a test can compare the whole
// listing at once.
std::vector<std::string> Names(const DebugPanel& panel) {
  std::vector<std::string> names;
  for (const DebugEntry* entry : panel.Entries()) names.push_back(entry->name);
  return names;
}

TEST(DebugPanelTest, EntriesGroupByCategoryThenSortOrderAndReRegistrationReplaces) {
  DebugPanel panel;
  int zz = 0;
  auto registerAll = [&] {
    panel.AddAction("Rewarded video", "RideoAval", [] {});
    panel.AddAction(
        "Daily Chain", "ZZEmptyPlaceholder", [&] { ++zz; }, 3);
    panel.AddAction(
        "Daily Chain", "ActivateDailyReward", [] {}, 1);
    panel.AddAction("God Powers", "UnlockAllChars", [] {});
    panel.AddAction(
        "Daily Chain", "BreakDailyChain", [] {}, 2);
  };
  registerAll();
  registerAll();  // a second set-up
  // Categories keep the order of first registration, not alphabetical order, and the second set-up
  // adds no duplicates.
  EXPECT_EQ(panel.Categories(), (std::vector<std::string>{"Rewarded video", "Daily Chain", "God Powers"}));
  // Within Daily Chain the sort orders 1, 2, 3 win over the registration order 3, 1, 2.
  EXPECT_EQ(Names(panel), (std::vector<std::string>{"RideoAval", "ActivateDailyReward", "BreakDailyChain",
                                                    "ZZEmptyPlaceholder", "UnlockAllChars"}));
  EXPECT_TRUE(panel.Invoke("ZZEmptyPlaceholder"));
  EXPECT_EQ(zz, 1);
  host::LogCapture capture;
  EXPECT_FALSE(panel.Invoke("Missing"));
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "No debug entry named Missing"));
  EXPECT_TRUE(panel.Remove("RideoAval"));
  // RideoAval was the only entry of its category, so removing it removes the category too.
  EXPECT_EQ(panel.Categories().front(), "Daily Chain");
}

TEST(DebugPanelTest, ValuesReadAndWriteOnlyTheirOwnKind) {
  DebugPanel panel;
  float coins = 120.0f;
  std::vector<std::string> changed;
  panel.PropertyChanged.Add(host::Delegate<void(const std::string&)>::FromCallable(
      &changed, &changed, [&](const std::string& name) { changed.push_back(name); }));
  panel.AddValue(
      "God Powers", "CurrentCoins", [&] { return DebugValue{coins}; },
      [&](const DebugValue& v) {
        // The setter itself announces the change, so the single name expected below comes from
        // this call.
        panel.NotifyPropertyChanged("CurrentCoins");
        coins = std::get<float>(v);
      });
  panel.AddValue("Info", "Version", [] { return DebugValue{std::string("1.0.0")}; });
  panel.AddAction("God Powers", "LockAllChars", [] {});

  EXPECT_TRUE(panel.SetValue("CurrentCoins", DebugValue{500.0f}));
  EXPECT_EQ(coins, 500.0f);
  EXPECT_EQ(std::get<float>(*panel.GetValue("CurrentCoins")), 500.0f);
  EXPECT_EQ(changed, std::vector<std::string>{"CurrentCoins"});
  // The stored float fixes the kind: a string is refused before the setter's std::get<float> could
  // throw.
  EXPECT_FALSE(panel.SetValue("CurrentCoins", DebugValue{std::string("500")})) << "wrong kind";
  EXPECT_FALSE(panel.SetValue("Version", DebugValue{std::string("2")})) << "read-only";
  EXPECT_FALSE(panel.SetValue("LockAllChars", DebugValue{true})) << "an action holds no value";
  EXPECT_FALSE(panel.GetValue("LockAllChars").has_value());
  EXPECT_EQ(coins, 500.0f);
}

}  // namespace
}  // namespace platform
