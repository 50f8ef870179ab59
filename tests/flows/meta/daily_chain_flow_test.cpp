#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <vector>

#include "characters/unlock/unlock_chars_model.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "meta/quests/quests_director.h"
#include "meta/timers/trusted_time.h"
#include "navigation/juliet.h"
#include "platform/clock/trusted_clock.h"
#include "registry/pg_dav.h"
#include "shell/pg_touch_manager_monom.h"
#include "tests/flows/meta/meta_flow.h"

namespace {

using std::chrono::hours;
using std::chrono::seconds;
using Morvane::Persistency::JData;

// What the first arrival home of an opening brought.
struct Opening {
  bool popup = false;
  float paid = 0;
  int32_t index = -1;
};

// Openings of the game on a trusted clock the test moves between them.
class DailyChainFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    clock.Set(std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 2)));
    TrustedTime::Use(&clock);
    run.emplace();  // a first install
  }
  void TearDown() override {
    run.reset();
    TrustedTime::Use(nullptr);
  }

  static int32_t StoredIndex() { return JData::LoadInt(PGKeys::xDailyChain::LastChainIndex, -1); }

  // The last reward as if given now, at that chain index.
  void RewardedNowAt(int32_t index) {
    JData::SaveDateTime(PGKeys::xDailyChain::LastChainOpenedData, *TrustedTime::Now());
    JData::SaveInt(PGKeys::xDailyChain::LastChainIndex, index, true);
  }

  // Opens the game `later` after the last opening, up to its first arrival home.
  Opening OpenAfter(seconds later) {
    clock.Advance(later);
    const float before = meta_flow::StoredCoins();
    run->Restart();
    const bool popup = meta_flow::ArriveHome(*run);
    return {popup, meta_flow::StoredCoins() - before, StoredIndex()};
  }

  // The player takes the day's reward and is home again.
  void CloseThePopup() {
    ASSERT_TRUE(flows::Home::CloseDailyPopup(*run));
    ASSERT_TRUE(run->WaitForHome());
  }

  platform::ScriptedTrustedClock clock;
  std::optional<GameRun> run;
};

TEST_F(DailyChainFlow, TheFirstOpeningTriesTheChainOnlyAtItsSecondArrivalHome) {
  EXPECT_FALSE(meta_flow::ArriveHome(*run)) << "the first arrival of a first opening leaves home free";
  EXPECT_EQ(StoredIndex(), -1);
  const float before = meta_flow::StoredCoins();
  ASSERT_TRUE(meta_flow::ComeHomeAgain(*run));
  EXPECT_FLOAT_EQ(meta_flow::StoredCoins() - before, 20.0f) << "the first day, paid as the popup opens";
  EXPECT_EQ(StoredIndex(), 0);
  ASSERT_NO_FATAL_FAILURE(CloseThePopup());
  EXPECT_FALSE(meta_flow::ComeHomeAgain(*run)) << "tried once in this opening";
  EXPECT_FLOAT_EQ(meta_flow::StoredCoins() - before, 20.0f);
}

// Each later opening tries the chain at its first arrival home and once more at the next,
// which finds the reward it has just given.
TEST_F(DailyChainFlow, DaysInARowShowAtTheFirstArrivalAndABrokenChainStartsAgain) {
  ASSERT_FALSE(meta_flow::ArriveHome(*run));
  ASSERT_TRUE(meta_flow::ComeHomeAgain(*run));
  ASSERT_NO_FATAL_FAILURE(CloseThePopup());
  const struct {
    hours later;
    bool popup;
    float paid;
    int32_t index;
  } openings[] = {{hours(20), true, 30, 1}, {hours(20), true, 40, 2}, {hours(10), false, 0, 2}, {hours(40), true, 20, 0}};
  for (const auto& expected : openings) {
    const Opening opening = OpenAfter(expected.later);
    SCOPED_TRACE(testing::Message() << expected.later.count() << " h later");
    ASSERT_EQ(opening.popup, expected.popup);
    EXPECT_FLOAT_EQ(opening.paid, expected.paid);
    EXPECT_EQ(opening.index, expected.index);
    if (!opening.popup) continue;
    const float paid = meta_flow::StoredCoins();
    ASSERT_NO_FATAL_FAILURE(CloseThePopup());
    EXPECT_FALSE(meta_flow::ComeHomeAgain(*run)) << "the second try finds today's reward";
    EXPECT_FLOAT_EQ(meta_flow::StoredCoins(), paid);
  }
}

// A day is due more than 18 hours and at most 36 hours after the last reward; later, or
// with a last reward the clock has not reached yet, the chain starts again.
TEST_F(DailyChainFlow, TheNextDayIsDueInTheWindowAfterTheLastReward) {
  const struct {
    seconds later;
    int32_t stored;
    bool popup;
    int32_t index;
    float paid;
    const char* what;
  } cases[] = {
      {hours(18), 1, false, 1, 0, "18 hours exactly: not yet"},
      {hours(18) + seconds(1), 1, true, 2, 40, "just after 18 hours: the next day"},
      {hours(36), 1, true, 2, 40, "36 hours exactly: still the next day"},
      {hours(36) + seconds(1), 1, true, 0, 20, "just after 36 hours: the chain breaks"},
      {hours(20), 3, true, 4, 100, "the fifth day, the secret character owned"},
      {hours(20), 4, true, 0, 20, "after the fifth day: the first again"},
      {-hours(1), 2, true, 0, 20, "a last reward ahead of the clock"},
      {hours(20), 42, true, 0, 20, "a stored index out of range"},
  };
  UnlockCharsModel::me()->UnlockChar(IDCharacter::TheWatch);
  for (const auto& expected : cases) {
    RewardedNowAt(expected.stored);
    const Opening opening = OpenAfter(expected.later);
    SCOPED_TRACE(expected.what);
    EXPECT_EQ(opening.popup, expected.popup);
    EXPECT_EQ(opening.index, expected.index);
    EXPECT_FLOAT_EQ(opening.paid, expected.paid);
  }
}

TEST_F(DailyChainFlow, TheFifthDayGivesTheSecretCharacterWhileItIsLocked) {
  ASSERT_TRUE(UnlockCharsModel::me()->IsCharLocked(IDCharacter::TheWatch));
  RewardedNowAt(3);
  const Opening opening = OpenAfter(hours(20));
  ASSERT_TRUE(opening.popup);
  EXPECT_EQ(opening.index, 4);
  EXPECT_FLOAT_EQ(opening.paid, 0.0f) << "the character instead of the coins";
  EXPECT_TRUE(UnlockCharsModel::me()->IsCharOpen(IDCharacter::TheWatch));
  EXPECT_TRUE(QuestsDirector::me()->AchievedQuest().contains(500));
  EXPECT_TRUE(pgDAV::QuestsToBeRewarded().Load().empty()) << "the quest has no reward of its own";
  // No tap may reach the screens from the claim until the unlock popup is up.
  bool touchCameOn = PGTouchManagerMonom::touchIsOn;
  ASSERT_TRUE(run->StepUntil(
      [&] {
        if (Juliet::CurrentUnitID() == IDUI::Pop::UnlockChar && !Juliet::IsAnyBusy()) return true;
        touchCameOn = touchCameOn || PGTouchManagerMonom::touchIsOn;
        return false;
      },
      3.0f))
      << "the chain's popup gives way after a second";
  EXPECT_FALSE(touchCameOn) << "UI touch stays off until the unlock popup has come in";
  EXPECT_TRUE(PGTouchManagerMonom::touchIsOn) << "and comes back with it";
  ASSERT_TRUE(run->WaitForScreen("UnlockCharPopup", 3.0f));
  ASSERT_TRUE(run->StepUntil([&] { return run->ButtonLive("UnlockOkButton"); }, 3.0f));
}

}  // namespace
