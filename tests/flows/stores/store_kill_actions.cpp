/*
 * Turns player actions into table rows: steps that set one up, steps that play it, and two checks
 * comparing the stored state before and after. A run finds its row by name, arms the cut with
 * CutAfter, then calls prepare and act. Every CutPoint on the way advances one process-wide
 * counter and ends the process when it reaches the armed number. The checks take plain Stored
 * values, which cross between processes as JSON, so they can judge a run whose process is gone.
 */
#include "tests/flows/stores/store_kill_actions.h"

#include <unistd.h>

#include <algorithm>

#include "characters/gacha/gacha_machine_monos.h"
#include "characters/unlock/unlock_chars_model.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "host/resources/resources.h"
#include "meta/daily/daily_chain_controller.h"
#include "navigation/juliet.h"
#include "registry/pg_sig.h"
#include "services/notifications/notification_director.h"
#include "tests/flows/meta/meta_flow.h"
#include "tests/flows/stores/daily_steps.h"

namespace store_kill {

using store_flows::CheckTheDay;
using store_flows::DayDue;

bool Stored::Owns(IDCharacter id) const {
  // The list holds ids as stored integers, so the id is cast before the search.
  return std::find(open.begin(), open.end(), static_cast<int32_t>(id)) != open.end();
}

void to_json(nlohmann::json& j, const Stored& s) {
  j = {{"coins", s.coins},          {"open", s.open},           {"giftStep", s.giftStep},
       {"gifts", s.gifts},          {"dailyIndex", s.dailyIndex}, {"rewardsToCome", s.rewardsToCome},
       {"pushes", s.pushes},        {"permission", s.permission}};
}

void from_json(const nlohmann::json& j, Stored& s) {
  // at() throws on a missing key, so a field added here but not to to_json stops the reading
  // instead of silently keeping its default.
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
  // With the error code, a data folder that has no push folder counts as 0 instead of throwing,
  // and an error midway ends the walk with the count so far. Only the last extension matters:
  // "a.json" counts, "a.json.tmp" does not.
  std::error_code ec;
  int files = 0;
  for (std::filesystem::directory_iterator it(data / "push", ec), end; !ec && it != end; it.increment(ec)) {
    files += it->path().extension() == ".json" ? 1 : 0;
  }
  return files;
}

std::vector<int32_t> OpenOrDefault(std::optional<std::vector<int32_t>> stored) {
  // A stored list is returned even when it is empty; only an absent one gets the defaults. Grew
  // relies on this: with three default characters and nothing stored, the first purchase takes the
  // size from 3 to 4, not from 0 to 4.
  if (stored) return *stored;
  std::vector<int32_t> open;
  for (IDCharacter id : CharBij::GetDefaultOpenChars()) open.push_back(static_cast<int32_t>(id));
  return open;
}

namespace {

int cutAt = 0;
int cutPoints = 0;

// Compares sizes only, so a draw that repeats an owned character does not count as delivered.
bool Grew(const Stored& before, const Stored& now) { return now.open.size() == before.open.size() + 1; }

// The player opens the game from a push of 100 coins: the popup pays them at the first
// arrival home.
void OpenFromACoinPush(GameRun& run) {
  // Read before the restart, so a payment made at any moment of the new start shows as a rise.
  const float before = SoftCurrencyWalletModel::me()->GetBalance();
  run.Restart();
  EXPECT_TRUE(run.StepUntil(
      [] {
        return NotificationDirector::isInScene() &&
               NotificationDirector::me()->AppOpenedFromPushNotificationAndDataReceived;
      },
      5.0f));
  // A marked point adds a cut at a moment that need not fall on a commit, and it counts in
  // Passed() like one.
  CutPoint();  // read, not paid yet
  EXPECT_TRUE(run.StepUntil([&] { return SoftCurrencyWalletModel::me()->GetBalance() > before; }, 10.0f));
  run.Step(5);
}

// Rows follow the field order of Action, and a row without a last value is not finished by a
// restart. Names are the lookup keys, so each must be unique. In the daily rows DayDue stores the
// index before the one to be paid: 0 leads to a payment of ChainBudles[1] and a stored index of 1.
const Action kActions[] = {
    {"gacha buy",
     [](GameRun&) { SoftCurrencyWalletModel::me()->Deposit(500); },
     [](GameRun& run) {
       // The deposit made in prepare covers the price. From a stored 500, paid needs exactly 400,
       // and delivered needs one more open character.
       GachaMachineMonos::me()->BuyPrize();
       run.Step(5);
     },
     [](const Stored& b, const Stored& n) { return n.coins == b.coins - 100; }, Grew},
    {"gift opening",
     [](GameRun&) {},
     [](GameRun& run) {
       // Paid accepts any rise in coins but exactly one more opened gift; delivered looks at the
       // step of the gift timer, which must move on by one.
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
           // The result is left unchecked because the next alert may be a different one; the trip
           // through the options screen then brings another arrival.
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
       // The loop gives up after three arrivals without failing by itself, so this check reports a
       // reward that never came.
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
       // Waits for both conditions, since the popup can be the current unit while navigation is
       // still busy.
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
       // An unchanged index adds nothing, which also keeps -1 (no reward yet) away from at(). If
       // the index goes from -1 to 0, the coins must have grown by 100 plus ChainBudles[0].
       const float day = n.dailyIndex != b.dailyIndex
                             ? static_cast<float>(DailyChainController::ChainBudles.at(static_cast<size_t>(n.dailyIndex)))
                             : 0.0f;
       return n.coins == b.coins + 100 + day;
     },
     [](const Stored& b, const Stored& n) { return b.pushes == 1 && n.pushes == 0; }, true},
};


}  // namespace

std::span<const Action> Actions() { return kActions; }

const Action* FindAction(std::string_view name) {
  // The first match wins, compared by content. An unknown name gives null, which the caller must
  // handle; a found pointer stays valid because the table is static.
  for (const Action& action : kActions) {
    if (action.name == name) return &action;
  }
  return nullptr;
}

void CutAfter(int cutAfter) {
  // Also restarts the count, so it must come before the first cut point of the run.
  cutAt = cutAfter;
  cutPoints = 0;
}

void CutPoint() {
  // Counts first, then compares: with cutAt 2 the first call passes and the second exits, while 0
  // is never matched. _exit runs no destructors or exit handlers and flushes no streams, so
  // nothing gets tidied up as it would in a normal end.
  if (++cutPoints == cutAt) _exit(kCutStatus);
}

int Passed() { return cutPoints; }

}  // namespace store_kill
