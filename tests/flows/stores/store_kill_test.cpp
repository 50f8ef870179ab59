#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/game_runner.h"
#include "characters/catalogue/char_bij.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/save/save_regions.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/device/application.h"
#include "host/resources/resources.h"
#include "host/store/prefs.h"
#include "host/store/region_store.h"
#include "host/store/sqlite_database.h"
#include "meta/daily/daily_chain_controller.h"
#include "navigation/juliet.h"
#include "registry/pg_sig.h"
#include "services/notifications/notification_director.h"
#include "tests/flows/main_road/game_run.h"
#include "tests/flows/meta/meta_flow.h"
#include "tests/support/temp_dir.h"
#include "tests/flows/stores/daily_steps.h"

// Each player action that changes both the coins and a prize, killed outright right after
// each of its commits in turn (and at the moments it marks): at the next opening of the
// stores the action is there whole or not at all; an action the next start finishes (a
// push's coins) is there whole after that start.
namespace {

using Morvane::Persistency::JData;
using store_flows::CheckTheDay;
using store_flows::DayDue;

// What the checks read, the same way in the killed run and after it.
struct Stored {
  float coins = 0;
  std::vector<int32_t> open;
  int32_t giftStep = 0;
  int32_t gifts = 0;
  int32_t dailyIndex = 0;
  std::string rewardsToCome;
  int pushes = 0;  // files waiting in the push spool
  int32_t permission = -1;  // the notification question's answer; -1 for none

  bool Owns(IDCharacter id) const {
    return std::find(open.begin(), open.end(), static_cast<int32_t>(id)) != open.end();
  }
};

void to_json(nlohmann::json& j, const Stored& s) {
  j = {{"coins", s.coins},          {"open", s.open},           {"giftStep", s.giftStep},
       {"gifts", s.gifts},          {"dailyIndex", s.dailyIndex}, {"rewardsToCome", s.rewardsToCome},
       {"pushes", s.pushes},        {"permission", s.permission}};
}

void from_json(const nlohmann::json& j, Stored& s) {
  j.at("coins").get_to(s.coins);
  j.at("open").get_to(s.open);
  j.at("giftStep").get_to(s.giftStep);
  j.at("gifts").get_to(s.gifts);
  j.at("dailyIndex").get_to(s.dailyIndex);
  j.at("rewardsToCome").get_to(s.rewardsToCome);
  j.at("pushes").get_to(s.pushes);
  j.at("permission").get_to(s.permission);
}

int PushFiles(const std::filesystem::path& data) {
  std::error_code ec;
  int files = 0;
  for (std::filesystem::directory_iterator it(data / "push", ec), end; !ec && it != end; it.increment(ec)) {
    files += it->path().extension() == ".json" ? 1 : 0;
  }
  return files;
}

// A first start stores no list until something opens: the characters everybody owns.
std::vector<int32_t> OpenOrDefault(std::optional<std::vector<int32_t>> stored) {
  if (stored) return *stored;
  std::vector<int32_t> open;
  for (IDCharacter id : CharBij::GetDefaultOpenChars()) open.push_back(static_cast<int32_t>(id));
  return open;
}

// In the running game, through its own stores.
Stored ReadRunning() {
  Stored s;
  s.coins = JData::LoadFloat(PGKeys::SoftCurrency, 0);
  s.open = OpenOrDefault(SaveRegions::Store().GetIntList(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion));
  s.giftStep = JData::LoadInt(PGKeys::xTimers::TTNFreeGift_NextWaitToShow, 0);
  s.gifts = JData::LoadInt(PGKeys::OpenedGifts, 0);
  s.dailyIndex = JData::LoadInt(PGKeys::xDailyChain::LastChainIndex, -1);
  s.rewardsToCome = JData::LoadString(391002, "");
  s.pushes = PushFiles(host::Application::PersistentDataPath());
  s.permission = JData::LoadInt(PGKeys::NotificationPermission, -1);
  return s;
}

// From the files, as the next start opens them.
Stored ReadFiles(const std::filesystem::path& data) {
  host::Prefs prefs(data / "prefs.sqlite");
  host::RegionStore regions(data / "regions.sqlite");
  regions.JournalIn(prefs);
  regions.CreateRegion(SaveRegions::DefaultRegion, SaveRegions::RegionPassword(), true);
  const auto key = [](int32_t k) { return std::to_string(k); };
  Stored s;
  s.coins = prefs.GetFloat(key(PGKeys::SoftCurrency), 0);
  s.open = OpenOrDefault(regions.GetIntList(SaveRegions::UnlockedCharsList, SaveRegions::DefaultRegion));
  s.giftStep = prefs.GetInt(key(PGKeys::xTimers::TTNFreeGift_NextWaitToShow), 0);
  s.gifts = prefs.GetInt(key(PGKeys::OpenedGifts), 0);
  s.dailyIndex = prefs.GetInt(key(PGKeys::xDailyChain::LastChainIndex), -1);
  s.rewardsToCome = prefs.GetString("391002", "");
  s.pushes = PushFiles(data);
  s.permission = prefs.GetInt(key(PGKeys::NotificationPermission), -1);
  return s;
}

struct Action {
  const char* name;
  std::function<void(GameRun&)> prepare;  // committed before the action starts
  std::function<void(GameRun&)> act;
  // The action happened, read from what is stored; `before` as it stood when it started.
  std::function<bool(const Stored& before, const Stored& now)> paid;
  std::function<bool(const Stored& before, const Stored& now)> delivered;
  // Checked after the next start, which must make it whole.
  bool finishedByRestart = false;
};

// The child's cut points: each commit, and the moments an action marks.
int cutAt = 0;
int cutPoints = 0;

void CutPoint() {
  if (++cutPoints == cutAt) _exit(3);
}

// The next start of the real game on the cut run's data, played headless for a while.
void Reopen(const std::filesystem::path& data) {
  const pid_t child = fork();
  if (child == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(4);
    app::Options options;
    options.headless = true;
    options.dataDirectory = data;
    options.seconds = 12.0f;
    _exit(app::RunGame(options));
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the next start failed";
}

struct Outcome {
  bool cut = false;
  std::filesystem::path data;
  Stored before;
};

// The action in a child process that dies right after its cut point number `cutAfter`
// (never when 0); `cuts` receives how many it passed when it was not cut.
Outcome RunChild(const Action& action, int cutAfter, int* cuts = nullptr) {
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    FILE* out = fdopen(pipeEnds[1], "w");
    // Never left: the process ends inside, so the run's folder stays for the parent, which
    // removes it.
    GameRun run;
    {
      std::fprintf(out, "%s\n", run.DataDirectory().c_str());
      EXPECT_TRUE(run.StepUntil([&] { return run.HomeEntered(); }, 10.0f));
      action.prepare(run);
      JData::CommitChanges();
      std::fprintf(out, "%s\n", nlohmann::json(ReadRunning()).dump().c_str());
      std::fflush(out);
      cutAt = cutAfter;
      host::SetCommitListener([](std::string_view) { CutPoint(); });
      action.act(run);
      host::SetCommitListener(nullptr);
      std::fprintf(out, "%d\n", cutPoints);
      std::fflush(out);
    }
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  close(pipeEnds[1]);
  FILE* in = fdopen(pipeEnds[0], "r");
  std::string text;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, in) != nullptr) text += buffer;
  std::fclose(in);
  int status = 0;
  waitpid(child, &status, 0);
  std::vector<std::string> lines;
  for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    lines.push_back(text.substr(at, end - at));
  }
  Outcome outcome;
  outcome.cut = WIFEXITED(status) && WEXITSTATUS(status) == 3;
  EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || outcome.cut)) << action.name << ": the run failed";
  if (lines.size() >= 2) {
    outcome.data = lines[0];
    outcome.before = nlohmann::json::parse(lines[1]).get<Stored>();
  }
  if (cuts != nullptr && lines.size() >= 3) *cuts = std::stoi(lines[2]);
  return outcome;
}

bool Grew(const Stored& before, const Stored& now) { return now.open.size() == before.open.size() + 1; }

// The player opens the game from a push of 100 coins: the popup pays them at the first
// arrival home.
void OpenFromACoinPush(GameRun& run) {
  const float before = SoftCurrencyWalletModel::me()->GetBalance();
  run.Restart();
  EXPECT_TRUE(run.StepUntil(
      [] {
        return NotificationDirector::isInScene() &&
               NotificationDirector::me()->AppOpenedFromPushNotificationAndDataReceived;
      },
      5.0f));
  CutPoint();  // read, not paid yet
  EXPECT_TRUE(run.StepUntil([&] { return SoftCurrencyWalletModel::me()->GetBalance() > before; }, 10.0f));
  run.Step(5);
}

const Action kActions[] = {
    {"gacha buy",
     [](GameRun&) { SoftCurrencyWalletModel::me()->Deposit(500); },
     [](GameRun& run) {
       GachaMachineMonos::me()->BuyPrize();
       run.Step(5);
     },
     [](const Stored& b, const Stored& n) { return n.coins == b.coins - 100; }, Grew},
    {"gift opening",
     [](GameRun&) {},
     [](GameRun& run) {
       pgSIG::Mix().GetGiftRequested.Fire();
       run.StepSeconds(4);
     },
     [](const Stored& b, const Stored& n) { return n.coins > b.coins && n.gifts == b.gifts + 1; },
     [](const Stored& b, const Stored& n) { return n.giftStep == b.giftStep + 1; }},
    {"daily reward of coins", [](GameRun& run) { DayDue(run, 0); }, CheckTheDay,
     [](const Stored& b, const Stored& n) { return n.coins == b.coins + DailyChainController::ChainBudles[1]; },
     [](const Stored&, const Stored& n) { return n.dailyIndex == 1; }},
    {"daily reward of the secret character",
     [](GameRun& run) { DayDue(run, DailyChainController::SecretCharRow - 1); }, CheckTheDay,
     [](const Stored&, const Stored& n) { return n.dailyIndex == DailyChainController::SecretCharRow; },
     [](const Stored&, const Stored& n) { return n.Owns(IDCharacter::TheWatch); }},
    {"quest reward",
     // Achieved now, paid at the next arrival home: from the options screen.
     [](GameRun& run) {
       pgSIG::Quests().QuestAchieved.Fire(100);
       EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("OptionsButton"); }, 5.0f));
     },
     [](GameRun& run) {
       // Each arrival home brings one waiting alert; the day's popup, which the second
       // arrival of a first opening brings, comes before the reward and is closed.
       for (int arrival = 0; arrival < 3 && UnlockCharsModel::me()->IsCharLocked(IDCharacter::Monkey); ++arrival) {
         EXPECT_TRUE(flows::Home::Settle(run));
         if (flows::Home::DailyPopupInFront()) {
           // Closing it runs the next waiting alert, which may be the reward.
           EXPECT_TRUE(flows::Home::CloseDailyPopup(run));
           run.StepUntil([&] { return UnlockCharsModel::me()->IsCharOpen(IDCharacter::Monkey); }, 2.0f);
         }
         if (UnlockCharsModel::me()->IsCharOpen(IDCharacter::Monkey)) break;
         EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("OptionsButton"); }, 5.0f));
         EXPECT_TRUE(run.TapButton("OptionsButton"));
         EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("OptionsBackButton"); }, 5.0f));
         EXPECT_TRUE(run.TapButton("OptionsBackButton"));
         run.StepUntil([&] { return UnlockCharsModel::me()->IsCharOpen(IDCharacter::Monkey); }, 2.0f);
       }
       run.Step(5);
       EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(IDCharacter::Monkey));
     },
     [](const Stored&, const Stored& n) { return n.rewardsToCome.empty(); },
     [](const Stored&, const Stored& n) { return n.Owns(IDCharacter::Monkey); }},
    // The question after the first gift, answered "No": the answer is kept the moment it
    // is given, so a kill a few seconds later keeps it.
    {"notification answer",
     [](GameRun&) {
       EXPECT_TRUE(
           host::Resources::SetJsonOverride("settings/StandIns", {{"notifications", {{"grantedByPlatform", false}}}}));
     },
     [](GameRun& run) {
       meta_flow::OpenGiftScreen(run);
       EXPECT_TRUE(run.TapButton("GetGiftButton"));
       EXPECT_TRUE(run.StepUntil(
           [] { return Juliet::CurrentUnitID() == IDUI::Pop::AskForNotific && !Juliet::IsAnyBusy(); }, 8.0f));
       EXPECT_TRUE(run.TapButton("NotifNoButton"));
       run.StepSeconds(8);
     },
     [](const Stored&, const Stored& n) { return n.permission == static_cast<int32_t>(NotificationPermission::Deny); },
     [](const Stored&, const Stored& n) { return n.permission == static_cast<int32_t>(NotificationPermission::Deny); }},
    {"push of coins",
     [](GameRun& run) { meta_flow::DropCoinPush(run, "100"); },
     OpenFromACoinPush,
     // Exactly once; the restart that finishes the action is a normal opening, whose
     // arrival home may also bring the day's reward.
     [](const Stored& b, const Stored& n) {
       const float day = n.dailyIndex != b.dailyIndex
                             ? static_cast<float>(DailyChainController::ChainBudles.at(static_cast<size_t>(n.dailyIndex)))
                             : 0.0f;
       return n.coins == b.coins + 100 + day;
     },
     [](const Stored& b, const Stored& n) { return b.pushes == 1 && n.pushes == 0; }, true},
};

TEST(StoreKill, EveryActionIsWholeOrAbsentAfterAKillAtAnyOfItsCommits) {
  for (const Action& action : kActions) {
    SCOPED_TRACE(action.name);
    int cuts = 0;
    const Outcome whole = RunChild(action, 0, &cuts);
    if (action.finishedByRestart) Reopen(whole.data);
    const Stored after = ReadFiles(whole.data);
    ASSERT_TRUE(action.paid(whole.before, after) && action.delivered(whole.before, after))
        << "the action did not happen: " << nlohmann::json(whole.before).dump() << " then " << nlohmann::json(after).dump();
    ASSERT_GT(cuts, 0);
    std::filesystem::remove_all(whole.data);
    for (int cutAfter = 1; cutAfter <= cuts; ++cutAfter) {
      const Outcome killed = RunChild(action, cutAfter);
      EXPECT_TRUE(killed.cut) << "cut after point " << cutAfter;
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
  int pipeEnds[2];
  EXPECT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(4);
    cutAt = cutAfter;
    host::SetCommitListener([](std::string_view) { CutPoint(); });
    app::Options options;
    options.headless = true;
    options.dataDirectory = data;
    options.seconds = 3.0f;
    const int status = app::RunGame(options);
    host::SetCommitListener(nullptr);
    const std::string passed = std::to_string(cutPoints) + "\n";
    if (write(pipeEnds[1], passed.data(), passed.size()) < 0) _exit(5);
    _exit(status);
  }
  close(pipeEnds[1]);
  char buffer[32] = {};
  const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer - 1);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  cut = WIFEXITED(status) && WEXITSTATUS(status) == 3;
  EXPECT_TRUE(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || cut)) << "the first start failed";
  return got > 0 ? std::atoi(buffer) : 0;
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
