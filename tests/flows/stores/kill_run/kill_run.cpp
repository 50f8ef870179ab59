// One run of the store kill test, in a process of its own, cut right after its cut point
// number <cut-after> (never when 0) with status 3:
//   flows_stores_kill_run action <action name> <cut-after> <report file>
//     plays the action in a fresh game on a new data folder; the report's lines are the
//     folder (left for the test to remove), what was stored before the action, and, when
//     it was not cut, how many cut points it passed
//   flows_stores_kill_run first-start <data folder> <cut-after> <report file>
//     the real game's first start on an empty data folder, headless; the report's line is
//     how many commits it passed when it was not cut
// Otherwise the status is 0, or 1 when a check failed (said on stderr).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_runner.h"
#include "core/save/save_regions.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/device/application.h"
#include "host/store/region_store.h"
#include "host/store/sqlite_database.h"
#include "tests/flows/stores/store_kill_actions.h"

namespace {

using Morvane::Persistency::JData;
using store_kill::Stored;

constexpr int kUsage = 2;

// In the running game, through its own stores.
Stored ReadRunning() {
  Stored s;
  s.coins = JData::LoadFloat(PGKeys::SoftCurrency, 0);
  s.open = store_kill::OpenOrDefault(
      SaveRegions::Store().GetIntList(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion));
  s.giftStep = JData::LoadInt(PGKeys::xTimers::TTNFreeGift_NextWaitToShow, 0);
  s.gifts = JData::LoadInt(PGKeys::OpenedGifts, 0);
  s.dailyIndex = JData::LoadInt(PGKeys::xDailyChain::LastChainIndex, -1);
  s.rewardsToCome = JData::LoadString(391002, "");
  s.pushes = store_kill::PushFiles(host::Application::PersistentDataPath());
  s.permission = JData::LoadInt(PGKeys::NotificationPermission, -1);
  return s;
}

// A line of the report, on the disk before the run goes on: a cut ends the process
// without flushing anything.
void Report(std::FILE* report, const std::string& line) {
  std::fprintf(report, "%s\n", line.c_str());
  std::fflush(report);
}

void CutAtCommits() {
  host::SetCommitListener([](std::string_view) { store_kill::CutPoint(); });
}

int PlayAction(const store_kill::Action& action, std::FILE* report) {
  // The game's output here is the checks' failures: they go to the test's log.
  if (dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return 1;
  GameRun run;
  Report(report, run.DataDirectory().string());
  EXPECT_TRUE(run.StepUntil([&] { return run.HomeEntered(); }, 10.0f));
  action.prepare(run);
  JData::CommitChanges();
  Report(report, nlohmann::json(ReadRunning()).dump());
  CutAtCommits();
  action.act(run);
  host::SetCommitListener(nullptr);
  Report(report, std::to_string(store_kill::Passed()));
  // Ended here, before the run's data folder goes with it: the test reads it and removes it.
  std::fflush(stdout);
  _exit(::testing::Test::HasFailure() ? 1 : 0);
}

int FirstStart(const std::string& data, std::FILE* report) {
  app::Options options;
  options.headless = true;
  options.dataDirectory = data;
  options.seconds = 3.0f;
  CutAtCommits();
  const int status = app::RunGame(options);
  host::SetCommitListener(nullptr);
  Report(report, std::to_string(store_kill::Passed()));
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  const std::string mode = argc == 5 ? argv[1] : "";
  const store_kill::Action* action = mode == "action" ? store_kill::FindAction(argv[2]) : nullptr;
  if (action == nullptr && mode != "first-start") {
    std::fprintf(stderr, "usage: %s action <name> <cut-after> <report> | first-start <data> <cut-after> <report>\n",
                 argv[0]);
    return kUsage;
  }
  std::FILE* report = std::fopen(argv[4], "w");
  if (report == nullptr) return kUsage;
  store_kill::CutAfter(std::atoi(argv[3]));
  return action != nullptr ? PlayAction(*action, report) : FirstStart(argv[2], report);
}
