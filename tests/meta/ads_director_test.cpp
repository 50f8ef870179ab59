/*
 * Plays lost games by firing the GameLost signal and checks when the director lets a rewarded
 * video be offered. Each loss raises a count; an offer needs that count to reach the configured
 * frequency and a video to be ready at that loss, and making the offer returns the count to zero.
 * The answer is settled when the signal fires, so the scripted availability must be set before it.
 * The last test stands apart and follows the delayed call queued by the first transition to the
 * lose screen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "characters/schedule/delayed_calls.h"
#include "shell/inject/global_context.h"
#include "registry/pg_sig.h"
#include "foundation/store/jdata.h"
#include "host/scene/scene_object.h"
#include "meta/ads/ads_director.h"
#include "meta/remsett/remsett_director.h"
#include "meta/rils/rils_stand_ins.h"
#include "meta/rils/rils_test_and_tuner.h"
#include "tests/characters/economy_fixture.h"
#include "tests/meta/scripted_ads.h"
#include "navigation/juliet.h"

namespace {

class PacingTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    ScriptedAds();
    RemsettDirector::me()->jsonState = JsonState::UseLocalSettings;
    // Called only for its effect: the tests fire GameLost before they next ask for the director,
    // so it has to be reached here first.
    AdsDirector::me();
    SetFrequency(4);
  }
  void SetFrequency(int frequency) { RemsettDirector::me()->currentRemsetts.rewardedFrequency = frequency; }

  // One lost game: the pacing step, then the lose screen's pick of the top row.
  bool LoseWithVideo(bool available) {
    ScriptedAds().available = available;
    pgSIG::GP().GameLost.Fire(GameOverType::Miss);
    WatchToGetMoneyRILSModel row;
    return row.CanBeShown();
  }

  std::vector<int> OfferedAt(const std::vector<bool>& videoAtLoss) {
    std::vector<int> offered;
    for (size_t loss = 0; loss < videoAtLoss.size(); ++loss) {
      // Games are numbered from 1, so an offer at index 3 is recorded as game 4.
      if (LoseWithVideo(videoAtLoss[loss])) offered.push_back(static_cast<int>(loss) + 1);
    }
    return offered;
  }
};

TEST_F(PacingTest, OfferFallsDueAtThePaceAndIsCarriedWhileNoVideoIsReady) {
  struct Case {
    const char* what;
    int frequency;
    std::vector<bool> video;
    std::vector<int> offered;
  };
  const std::vector<bool> always(12, true);
  std::vector<bool> missingAt4(10, true);
  missingAt4[3] = false;
  std::vector<bool> missingAt4And5 = missingAt4;
  missingAt4And5[4] = false;
  for (const Case& c : {Case{"always a video", 4, always, {4, 8, 12}},
                        Case{"no video at 4", 4, missingAt4, {5, 9}},
                        Case{"no video at 4 and 5", 4, missingAt4And5, {6, 10}},
                        Case{"every game", 1, std::vector<bool>(3, true), {1, 2, 3}}}) {
    // The director outlives each case, so its count is cleared here. The case "no video at 4" ends
    // one game after its offer at 9, with a count of 1; carried over, that would bring the next
    // case's first offer at game 3 instead of 6.
    AdsDirector::me()->RewardedOfferShowed();
    SetFrequency(c.frequency);
    EXPECT_EQ(OfferedAt(c.video), c.offered) << c.what;
  }
}

TEST_F(PacingTest, ALoweredFrequencyBelowTheCountStillBringsTheOffer) {
  OfferedAt({true, true, true, true});  // offered at 4, count back to 0
  OfferedAt({true, true, true});
  EXPECT_EQ(AdsDirector::me()->LostGamesSinceOffer(), 3);
  // The count of 3 is already above the new frequency, so the pace has to be compared as "at
  // least": a test for equality would not match at 4 or at any later loss.
  SetFrequency(2);
  EXPECT_TRUE(LoseWithVideo(true)) << "count 4 is past the new pace of 2";
}

TEST_F(PacingTest, AskingTwiceAboutOneLostGameGivesTheSameAnswer) {
  SetFrequency(1);
  ScriptedAds().available = false;
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
  // A video that turns up after the loss changes nothing, because the answer was fixed when the
  // signal fired.
  ScriptedAds().available = true;
  EXPECT_FALSE(AdsDirector::me()->CanOfferRewardedVideo()) << "no video when the game was lost";
  ScriptedAds().available = true;
  pgSIG::GP().GameLost.Fire(GameOverType::TooEarly);
  EXPECT_TRUE(AdsDirector::me()->CanOfferRewardedVideo());
  AdsDirector::me()->RewardedOfferShowed();
  // Showing the offer clears the count but not the answer for this loss, so a screen that asks
  // again still sees the same row.
  EXPECT_TRUE(AdsDirector::me()->CanOfferRewardedVideo());
  EXPECT_EQ(AdsDirector::me()->LostGamesSinceOffer(), 0);
}

TEST_F(PacingTest, TopSlotPicksTheVideoOverADueRatingAndResetsTheCount) {
  host::inject::InjectionBinder binder;
  RilsBindings(binder);
  binder.BindSingleton<INextFreeGiftTimerModel, NextFreeGiftTimerModel>();
  RilsTestAndTuner::me()->ProbabilityRate = 2.0f;
  SetFrequency(1);
  ScriptedAds().available = true;
  pgSIG::GP().GameLost.Fire(GameOverType::Miss);
  EXPECT_EQ(binder.GetInstance<IRilsChooserRulesUp>()->GetChoosenRils(), IdRILS::A1_WATCH_TOGET_MONEY);
  // The test never calls RewardedOfferShowed itself: choosing the row is what takes the count from
  // 1 back to 0.
  EXPECT_EQ(AdsDirector::me()->LostGamesSinceOffer(), 0);
}

TEST_F(PacingTest, OnlyTheFirstGameToLoseTransitionAsksForVideos) {
  AdsDirector::me();
  const Transit toLose(IDUI::M::S2GP, IDUI::M::S4Lose, Transit::State::S99_TransEnded);
  Juliet::TransitionEvent().Raise(Transit(IDUI::M::S1Home, IDUI::M::S2GP, Transit::State::S99_TransEnded));
  EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
  Juliet::TransitionEvent().Raise(toLose);
  EXPECT_EQ(DelayedCalls::PendingCount(), 1u) << "the fetch, 0.3 s later";
  // Half a second outlasts the delay and empties the queue, so the zero after the second
  // transition can only mean that nothing new was queued.
  engine.StepSeconds(0.5f);
  EXPECT_EQ(DelayedCalls::PendingCount(), 0u);
  Juliet::TransitionEvent().Raise(toLose);
  EXPECT_EQ(DelayedCalls::PendingCount(), 0u) << "once per run";
}

}  // namespace
