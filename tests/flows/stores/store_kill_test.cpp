#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/save_regions.h"
#include "foundation/store/pg_keys.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "tests/flows/stores/store_kill_actions.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

// Each player action that changes both the coins and a prize, killed outright right after
// each of its commits in turn (and at the moments it marks): at the next opening of the
// stores the action is there whole or not at all; an action the next start finishes (a
// push's coins) is there whole after that start. Every run, cut or not, and every next
// start is a process of its own (kill_run/ and the built game), never a copy of this one,
// which carries the threads of the tests that ran before.
namespace {

using store_kill::Action;
using store_kill::Stored;

// Only a hang outlasts it, on a busy machine under a sanitizer too.
constexpr std::chrono::seconds kRunLimit{600};

// From the files, as the next start opens them.
Stored ReadFiles(const std::filesystem::path& data) {
  host::Prefs prefs(data / "prefs.sqlite");
  host::RegionStore regions(data / "regions.sqlite");
  regions.JournalIn(prefs);
  regions.CreateRegion(SaveRegions::DefaultRegion, SaveRegions::RegionPassword(), true);
  const auto key = [](int32_t k) { return std::to_string(k); };
  Stored s;
  s.coins = prefs.GetFloat(key(PGKeys::SoftCurrency), 0);
  s.open = store_kill::OpenOrDefault(regions.GetIntList(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion));
  s.giftStep = prefs.GetInt(key(PGKeys::xTimers::TTNFreeGift_NextWaitToShow), 0);
  s.gifts = prefs.GetInt(key(PGKeys::OpenedGifts), 0);
  s.dailyIndex = prefs.GetInt(key(PGKeys::xDailyChain::LastChainIndex), -1);
  s.rewardsToCome = prefs.GetString("391002", "");
  s.pushes = store_kill::PushFiles(data);
  s.permission = prefs.GetInt(key(PGKeys::NotificationPermission), -1);
  return s;
}

// The next start of the real game on the cut run's data, played headless for a while.
void Reopen(const std::filesystem::path& data) {
  const test_support::ProcessEnd end = test_support::RunProgram(
      {VEMTO_GAME_EXECUTABLE, "--headless", "--seconds", "12", "--data-dir", data.string()}, kRunLimit);
  EXPECT_TRUE(end.ExitedWith(0)) << "the next start failed: " << end.Describe();
}

// One run of kill_run/ (its modes and report there): whether it was cut, and its report's
// lines.
struct KillRun {
  bool cut = false;
  std::vector<std::string> report;
};

KillRun RunKillRun(std::vector<std::string> arguments) {
  test_support::TempDir reports("vemto-kill-report");
  const std::string report = (reports / "report").string();
  arguments.insert(arguments.begin(), VEMTO_STORE_KILL_RUN);
  arguments.push_back(report);
  const test_support::ProcessEnd end = test_support::RunProgram(arguments, kRunLimit);
  KillRun run;
  run.cut = end.ExitedWith(store_kill::kCutStatus);
  EXPECT_TRUE(end.ExitedWith(0) || run.cut) << arguments[1] << " " << arguments[2] << ": the run failed, "
                                            << end.Describe();
  std::ifstream in(report);
  for (std::string line; std::getline(in, line);) run.report.push_back(line);
  return run;
}

struct Outcome {
  bool cut = false;
  std::filesystem::path data;
  Stored before;
};

// The action in a process that dies right after its cut point number `cutAfter` (never
// when 0); `cuts` receives how many it passed when it was not cut.
Outcome RunChild(const Action& action, int cutAfter, int* cuts = nullptr) {
  const KillRun run = RunKillRun({"action", action.name, std::to_string(cutAfter)});
  Outcome outcome;
  outcome.cut = run.cut;
  if (run.report.size() >= 2) {
    outcome.data = run.report[0];
    outcome.before = nlohmann::json::parse(run.report[1]).get<Stored>();
  }
  if (cuts != nullptr && run.report.size() >= 3) *cuts = std::stoi(run.report[2]);
  return outcome;
}

TEST(StoreKill, EveryActionIsWholeOrAbsentAfterAKillAtAnyOfItsCommits) {
  for (const Action& action : store_kill::Actions()) {
    SCOPED_TRACE(action.name);
    int cuts = 0;
    const Outcome whole = RunChild(action, 0, &cuts);
    ASSERT_FALSE(whole.data.empty()) << "the run reported no data folder";
    if (action.finishedByRestart) Reopen(whole.data);
    const Stored after = ReadFiles(whole.data);
    ASSERT_TRUE(action.paid(whole.before, after) && action.delivered(whole.before, after))
        << "the action did not happen: " << nlohmann::json(whole.before).dump() << " then " << nlohmann::json(after).dump();
    ASSERT_GT(cuts, 0);
    std::filesystem::remove_all(whole.data);
    for (int cutAfter = 1; cutAfter <= cuts; ++cutAfter) {
      const Outcome killed = RunChild(action, cutAfter);
      EXPECT_TRUE(killed.cut) << "cut after point " << cutAfter;
      if (killed.data.empty()) continue;
      if (action.finishedByRestart) Reopen(killed.data);
      const Stored now = ReadFiles(killed.data);
      const bool paid = action.paid(killed.before, now);
      const bool delivered = action.delivered(killed.before, now);
      EXPECT_TRUE(action.finishedByRestart ? paid && delivered : paid == delivered)
          << "cut after point " << cutAfter << " of " << cuts << ": " << nlohmann::json(killed.before).dump()
          << " then " << nlohmann::json(now).dump();
      std::filesystem::remove_all(killed.data);
    }
  }
}

// Files the next start kept aside because it could not vouch for them.
std::vector<std::string> BrokenFiles(const std::filesystem::path& data) {
  std::vector<std::string> broken;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(data, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.find(".broken-") != std::string::npos) broken.push_back(name);
  }
  return broken;
}

// A first start of the real game on an empty data folder, cut right after its commit number
// `cutAfter` (never when 0); gives how many commits it passed when it was not cut.
int FirstStart(const std::filesystem::path& data, int cutAfter, bool& cut) {
  const KillRun run = RunKillRun({"first-start", data.string(), std::to_string(cutAfter)});
  cut = run.cut;
  return run.report.empty() ? 0 : std::stoi(run.report[0]);
}

// Killed at any commit of its very first start, the game starts the next time on stores it
// can read whole: the journal completes a region cut short, and nothing is reported damaged.
TEST(StoreKill, AKillDuringTheFirstStartLeavesStoresTheNextStartReadsWhole) {
  test_support::TempDir whole("vemto-first-start");
  bool cut = false;
  const int commits = FirstStart(whole.Path(), 0, cut);
  ASSERT_GT(commits, 0);
  for (int cutAfter = 1; cutAfter <= commits; ++cutAfter) {
    SCOPED_TRACE("cut after commit " + std::to_string(cutAfter) + " of " + std::to_string(commits));
    test_support::TempDir data("vemto-first-start");
    FirstStart(data.Path(), cutAfter, cut);
    EXPECT_TRUE(cut);
    Reopen(data.Path());
    EXPECT_EQ(BrokenFiles(data.Path()), std::vector<std::string>{});
    host::Prefs prefs(data.Path() / "prefs.sqlite");
    host::RegionStore regions(data.Path() / "regions.sqlite");
    regions.JournalIn(prefs);
    int damaged = 0;
    regions.RegionCorrupted().AddListener([&](std::string_view, std::string_view, std::string_view) { ++damaged; });
    regions.ValueCorrupted().AddListener(
        [&](std::string_view, std::string_view, std::string_view, std::string_view) { ++damaged; });
    EXPECT_TRUE(regions.CreateRegion(SaveRegions::DefaultRegion, SaveRegions::RegionPassword(), true));
    EXPECT_EQ(damaged, 0);
  }
}

}  // namespace
