#include "host/store/store_hold.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/log/log.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "tests/host/store/store_test_support.h"

namespace host {
namespace {

using store_test::TempDir;

constexpr const char* kRegion = "DefaultRegion";
constexpr const char* kPassword = "test password";

// Counts the commits to the stores' files.
class CommitCounter {
 public:
  CommitCounter() {
    SetCommitListener([this](std::string_view) { ++commits; });
  }
  ~CommitCounter() { SetCommitListener(nullptr); }
  int commits = 0;
};

// Runs `work` in a child process that is killed outright right after its commit number
// `cutAfter`, as a player's phone may be; true when the child was cut there.
bool RunCutAfterCommit(int cutAfter, const std::function<void()>& work) {
  const pid_t child = fork();
  if (child == 0) {
    int commits = 0;
    SetCommitListener([&commits, cutAfter](std::string_view) {
      if (++commits == cutAfter) _exit(3);
    });
    work();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 3;
}

// A pair of stores on files, journalled as the game opens them.
struct Stores {
  explicit Stores(const TempDir& dir)
      : prefs(std::make_unique<Prefs>(dir / "prefs.sqlite")),
        regions(std::make_unique<RegionStore>(dir / "regions.sqlite")) {
    regions->JournalIn(*prefs);
    regions->CreateRegion(kRegion, kPassword, /*saveOnChange=*/true);
  }
  float Coins() const { return prefs->GetFloat("1004", -1); }
  std::vector<int32_t> Prizes() { return regions->GetIntList("UnlockedCharsList", kRegion).value_or(std::vector<int32_t>{}); }

  std::unique_ptr<Prefs> prefs;
  std::unique_ptr<RegionStore> regions;
};

TEST(StoreHold, CommitsWithinAHoldLandOnceAtItsEnd) {
  TempDir dir;
  Prefs prefs(dir / "prefs.sqlite");
  CommitCounter counter;
  {
    StoreHold outer;
    prefs.SetInt("1", 1);
    prefs.Save();
    {
      StoreHold inner;
      prefs.SetInt("2", 2);
      prefs.Save();
    }
    EXPECT_EQ(counter.commits, 0);
    EXPECT_FALSE(Prefs(dir / "prefs.sqlite").HasKey("1")) << "nothing reaches the file before the hold ends";
  }
  EXPECT_EQ(counter.commits, 1);
  Prefs reopened(dir / "prefs.sqlite");
  EXPECT_EQ(reopened.GetInt("1"), 1);
  EXPECT_EQ(reopened.GetInt("2"), 2);
}

// A buy takes the coins in the preferences and opens the prize in the regions; cut after
// any commit of it, the next opening finds both or neither.
TEST(StoreHold, ChangeAcrossBothStoresIsWholeAfterACutAtAnyCommit) {
  for (int cutAfter = 1; cutAfter <= 3; ++cutAfter) {
    TempDir dir;
    {
      Stores stores(dir);
      stores.prefs->SetFloat("1004", 500);
      stores.regions->SetIntList("UnlockedCharsList", std::vector<int32_t>{0, -1, 9001}, kRegion);
      stores.prefs->Save();
    }
    const bool cut = RunCutAfterCommit(cutAfter, [&dir] {
      Stores stores(dir);
      StoreHold hold;
      stores.prefs->SetFloat("1004", 400);
      stores.prefs->Save();
      stores.regions->SetIntList("UnlockedCharsList", std::vector<int32_t>{0, -1, 9001, 1003}, kRegion);
    });
    EXPECT_EQ(cut, cutAfter <= 2) << "the buy commits twice: the preferences with the journal, then the regions";
    LogCapture log;
    Stores after(dir);
    const bool bought = after.Coins() == 400;
    EXPECT_EQ(bought, after.Prizes().size() == 4) << "cut after commit " << cutAfter;
    EXPECT_TRUE(bought) << "the preferences' commit decides: cut after commit " << cutAfter;
    EXPECT_EQ(log.Contains(LogLevel::Warning, "completed from the preferences' journal"), cutAfter == 1)
        << "cut after commit " << cutAfter;
  }
}

TEST(StoreHold, JournalOfAnEarlierWriteNeverUndoesALaterOne) {
  TempDir dir;
  {
    Stores stores(dir);
    stores.regions->SetIntList("UnlockedCharsList", std::vector<int32_t>{0, 1003}, kRegion);
    stores.regions->SetIntList("UnlockedCharsList", std::vector<int32_t>{0, 1003, 1004}, kRegion);
  }
  for (int opening = 0; opening < 2; ++opening) {
    Stores stores(dir);
    EXPECT_EQ(stores.Prizes(), (std::vector<int32_t>{0, 1003, 1004}));
  }
}

}  // namespace
}  // namespace host
