/*
 * Checks when the game asks for permission to notify, and how a push's coins are paid at a cold
 * start. The permission tests first take the platform's own grant away, then answer through the
 * gift's question or the daily popup and compare the stored value. The push test drops a file,
 * restarts to have it read, and restarts again to show that it is used up.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/resources/resources.h"
#include "meta/daily/daily_chain_controller.h"
#include "meta/timers/trusted_time.h"
#include "platform/clock/trusted_clock.h"
#include "services/notifications/notification_director.h"
#include "tests/flows/meta/meta_flow.h"
#include "navigation/idui.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Persistency::JData;

int32_t StoredPermission() { return JData::LoadInt(PGKeys::NotificationPermission, 0); }

// A platform that leaves the question to the game, as a phone that is not Android does.
class AskingPlatform : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs before the test body builds its GameRun, so the game starts with the override in
    // place.
    ASSERT_TRUE(
        host::Resources::SetJsonOverride("settings/StandIns", {{"notifications", {{"grantedByPlatform", false}}}}));
  }
  void TearDown() override { host::Resources::ClearJsonOverrides(); }
};

TEST_F(AskingPlatform, TheFirstGiftAsksForNotificationsAndTheAnswerIsKept) {
  GameRun run;
  meta_flow::OpenGiftScreen(run);
  ASSERT_TRUE(run.TapButton("GetGiftButton"));
  // Both conditions are needed: the popup is already the current unit while it is still moving in,
  // and the tap should meet it at rest.
  ASSERT_TRUE(run.StepUntil([] { return Juliet::CurrentUnitID() == IDUI::Pop::AskForNotific && !Juliet::IsAnyBusy(); },
                            8.0f))
      << "the first gift brings the question";
  EXPECT_FALSE(run.ButtonLive("GiftContinueButton")) << "the lower panel waits for the answer";
  ASSERT_TRUE(run.TapButton("NotifYesButton"));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GiftContinueButton"); }, 5.0f));
  // The saved number and the director's answer are checked apart, since either could change
  // without the other.
  EXPECT_EQ(StoredPermission(), static_cast<int32_t>(NotificationPermission::Authorized));
  EXPECT_EQ(NotificationDirector::Permission(), NotificationPermission::Authorized);
}

TEST_F(AskingPlatform, TheDailyPopupOffersRemindMeUntilThePlayerAnswers) {
  // Declared before the run, so the clock outlives the game that reads it. It is set to midnight
  // UTC on a fixed day and handed over before the game starts, which keeps the daily chain
  // independent of the machine's date.
  platform::ScriptedTrustedClock clock;
  clock.Set(std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 2)));
  TrustedTime::Use(&clock);
  GameRun run;
  // The first opening of the game tries the chain at its second arrival home.
  ASSERT_FALSE(meta_flow::ArriveHome(run));
  ASSERT_TRUE(meta_flow::ComeHomeAgain(run));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("DailyRemindButton"); }, 3.0f));
  // Ok and the reminder button exclude each other: Ok is live only after the answer.
  EXPECT_FALSE(run.ButtonLive("DailyOkButton"));
  ASSERT_TRUE(run.TapButton("DailyRemindButton"));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("DailyOkButton"); }, 2.0f));
  EXPECT_FALSE(run.ButtonLive("DailyRemindButton"));
  EXPECT_EQ(StoredPermission(), static_cast<int32_t>(NotificationPermission::Authorized));
  TrustedTime::Use(nullptr);
}

TEST(PushGiftColdStart, ACoinPushIsPaidOnceInThePopupAndItsOkLeadsToTheGacha) {
  GameRun run;
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  // The stored balance is the baseline because it can be compared across the restarts.
  const float before = meta_flow::StoredCoins();
  // The spaces around the figure are deliberate: the amount must still be read as 250.
  meta_flow::DropCoinPush(run, " 250 ");
  run.Restart();
  ASSERT_TRUE(run.StepUntil([&] { return meta_flow::StoredCoins() > before; }, 10.0f))
      << "the popup pays as it opens at the first arrival home";
  EXPECT_TRUE(run.HomeEntered());
  EXPECT_TRUE(NotificationDirector::me()->AppOpenedFromPushNotificationAndDataReceived);
  EXPECT_FLOAT_EQ(meta_flow::StoredCoins(), before + 250.0f);
  ASSERT_TRUE(run.StepUntil([] { return !Juliet::IsAnyBusy(); }, 3.0f));
  ASSERT_TRUE(run.TapButton("PushGiftOkButton"));
  ASSERT_TRUE(run.WaitForScreen("GachaScreenUnit"));
  // The mark was still set while the popup was open; it has to be gone once Ok has led to the
  // machine.
  EXPECT_FALSE(NotificationDirector::me()->AppOpenedFromPushNotificationAndDataReceived)
      << "the push's data is used";

  // From a balance of 0 the total here is 270, the push's 250 and the daily 20. A second payment
  // of the push would make it 520.
  run.Restart();
  ASSERT_TRUE(run.WaitForHome());
  run.StepSeconds(2.0f);
  EXPECT_FLOAT_EQ(meta_flow::StoredCoins(), before + 250.0f + 20.0f)
      << "a restart pays the push no second time, only the first daily reward";
}

}  // namespace
