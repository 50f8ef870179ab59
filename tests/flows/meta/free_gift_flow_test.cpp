#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/inject/context_boot_roots.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/backend/sdl_backend.h"
#include "host/loc/localization.h"
#include "host/ui/ui_text.h"
#include "meta/gifts/free_gift_ui_area_view.h"
#include "meta/gifts/gacha_gift_views.h"
#include "meta/gifts/gift_coins_pack_gentor.h"
#include "meta/rils/views/rils_contents.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "platform/ads/desktop_rewarded_video_service.h"
#include "registry/pg_sig.h"
#include "tests/flows/meta/meta_flow.h"

namespace {

using meta_flow::Coins;
using meta_flow::RowShown;
using meta_flow::StoredCoins;
using Morvane::Persistency::JData;

INextFreeGiftTimerModel& GiftTimer() { return *GlobalContextBootRoot::GetBinding<INextFreeGiftTimerModel>(); }
// As the gift row reads the countdown.
bool GiftReady() { return !GiftTimer().IsEnabled() || GiftTimer().HasElapsed(); }

using meta_flow::OpenGiftScreen;

TEST(FreeGiftFlow, AGiftFromTheLoseScreenPaysItsCoinsAndRestartsTheWait) {
  GameRun run;
  OpenGiftScreen(run);
  const float before = Coins();
  const int32_t opened = JData::LoadInt(PGKeys::OpenedGifts, 0);
  ASSERT_TRUE(run.TapButton("GetGiftButton"));
  run.Step();

  // Paid and stored with the tap, before the box and the fountain have shown it.
  const int32_t pack = GiftCoinsPackGentor::Instance().LastPackGenerated;
  EXPECT_GE(pack, 40);
  EXPECT_FLOAT_EQ(Coins(), before + static_cast<float>(pack));
  EXPECT_FLOAT_EQ(StoredCoins(), Coins());
  EXPECT_EQ(JData::LoadInt(PGKeys::OpenedGifts, 0), opened + 1);
  EXPECT_FALSE(GiftReady());
  EXPECT_EQ(GiftTimer().GetNextWaitToShow(), 1) << "the first gift's wait was 85 s, the next one is longer";

  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GiftContinueButton"); }, 8.0f));
  EXPECT_FLOAT_EQ(Coins(), before + static_cast<float>(pack)) << "the fountain paid nothing more";
  ASSERT_TRUE(run.TapButton("GiftContinueButton"));
  ASSERT_TRUE(run.WaitForScreen("LoseScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return RowShown(run, IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT); }, 3.0f))
      << "the centre row now counts down to the next gift";
  EXPECT_FALSE(RowShown(run, IdRILS::B1_1_GET_FREE_GIFT));
  ASSERT_TRUE(run.WaitForRetry());
}

TEST(FreeGiftFlow, AGameKilledWhileTheBoxOpensKeepsTheGiftsCoins) {
  GameRun run;
  OpenGiftScreen(run);
  const float before = Coins();
  ASSERT_TRUE(run.TapButton("GetGiftButton"));
  run.Step(3);
  const float paid = Coins();
  ASSERT_GT(paid, before);
  run.Restart();
  ASSERT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  EXPECT_FLOAT_EQ(Coins(), paid);
  EXPECT_FALSE(GiftReady()) << "the gift was consumed with its coins";
}

TEST(FreeGiftFlow, LeavingBeforeOpeningChangesNoRow) {
  GameRun run;
  OpenGiftScreen(run);
  const float before = Coins();
  ASSERT_TRUE(run.TapButton("GiftBackButton"));
  ASSERT_TRUE(run.WaitForScreen("LoseScreenUnit"));
  ASSERT_TRUE(run.WaitForRetry());
  EXPECT_TRUE(RowShown(run, IdRILS::B1_1_GET_FREE_GIFT));
  EXPECT_FLOAT_EQ(Coins(), before);
  EXPECT_TRUE(GiftReady()) << "the gift is still there";
}

// The next-gift row shows the wait in whole minutes: its picture changes when the minute
// does, the clock standing where the mark-up puts it and no tag shown as letters.
TEST(FreeGiftFlow, TheNextGiftRowShowsTheWaitInMinutes) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  OpenGiftScreen(run);
  ASSERT_TRUE(run.TapButton("GetGiftButton"));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GiftContinueButton"); }, 8.0f));
  ASSERT_TRUE(run.TapButton("GiftContinueButton"));
  ASSERT_TRUE(run.WaitForScreen("LoseScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return RowShown(run, IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT); }, 3.0f));
  // Three minutes and two seconds to go: the minute turns two seconds from now.
  GiftTimer().Start(3 * 60 + 2);
  run.StepSeconds(0.5f);
  const auto* row = meta_flow::RowView(run, IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT)
                        ->GetComponentInChildren<TimeToNextFreeGiftInfoAndTimerTextView>(true);
  ASSERT_TRUE(row != nullptr && row->myTextField != nullptr);
  const host::FrameImage before = run.Capture(*backend);
  const std::string shownBefore = row->myTextField->Text();
  EXPECT_TRUE(shownBefore.ends_with("<sprite=0> 3" + host::Localization::Shared().Translate("Mix/Minute")))
      << shownBefore;
  run.StepSeconds(1.0f);
  EXPECT_EQ(row->myTextField->Text(), shownBefore) << "the seconds are not shown";
  run.StepSeconds(1.5f);
  const host::FrameImage after = run.Capture(*backend);
  EXPECT_TRUE(row->myTextField->Text().ends_with("<sprite=0> 2" + host::Localization::Shared().Translate("Mix/Minute")))
      << row->myTextField->Text();
  const host::Rect box = GameRun::ImageBoxOf(row->Object(), before);
  int changed = 0;
  for (int y = std::max(static_cast<int>(box.y), 0); y < std::min(static_cast<int>(box.y + box.height), before.height); ++y) {
    for (int x = std::max(static_cast<int>(box.x), 0); x < std::min(static_cast<int>(box.x + box.width), before.width); ++x) {
      const host::Color32 a = before.At(x, y), b = after.At(x, y);
      changed += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 50) << "once the minute turns the row shows another time";
}

// The gift screen after the box opened, with the desktop video stand-in set as a test
// needs it and put back afterwards.
class GiftAfterOpening : public ::testing::Test {
 protected:
  void TearDown() override { platform::DesktopRewardedVideoService::Shared().Configure() = saved; }

  // Opens the gift with the double-coins offer drawn (`offered`) or not, and steps to the
  // moment the fountain has paid; the gift's pack is returned.
  int32_t OpenTheGift(bool videoAvailable, float chanceOfTheOffer) {
    auto& video = platform::DesktopRewardedVideoService::Shared().Configure();
    video.available = videoAvailable;
    video.videoSeconds = 2.0f;
    video.outcome = platform::VideoOutcome::RewardedThenClosed;
    OpenGiftScreen(run);
    auto* area = run.Scene().FindFirstActive<FreeGiftUIAreaView>();
    EXPECT_NE(area, nullptr);
    if (area != nullptr) area->chans4Double = chanceOfTheOffer;
    before = Coins();
    struct Paid {
      void Heard() { done = true; }
      bool done = false;
    } paid;
    pgSIG::Mix().GiftOpened.AddListener<&Paid::Heard>(&paid);
    EXPECT_TRUE(run.TapButton("GetGiftButton"));
    EXPECT_TRUE(run.StepUntil([&] { return paid.done; }, 8.0f));
    pgSIG::Mix().GiftOpened.RemoveListener<&Paid::Heard>(&paid);
    return GiftCoinsPackGentor::Instance().LastPackGenerated;
  }
  bool OfferShown() { return RowShown(run, IdRILS::O9_WATCH_TOGET_DOUBLE_MONEY); }
  std::string Earned() {
    auto* view = run.Scene().FindFirstActive<EarnedCoinsFromGiftView>();
    return view != nullptr && view->myTextField != nullptr ? view->myTextField->Text() : std::string();
  }

  platform::DesktopRewardedVideoService::Settings saved = platform::DesktopRewardedVideoService::Shared().Configure();
  GameRun run;
  float before = 0;
};

// The draw falls in the offer's share: the double-coins row 0.6 s after the fountain, the
// continue panel 3 s after it. Its video pays the gift once more, hides the row and counts
// the earned text from the gift to twice the gift.
TEST_F(GiftAfterOpening, TheDoubleCoinsVideoPaysTheGiftOnceMoreAndCountsTheTextUp) {
  const int32_t pack = OpenTheGift(true, 1.0f);
  ASSERT_GT(pack, 0);
  EXPECT_EQ(pack % 2, 0) << "doubled by the money character";
  EXPECT_FLOAT_EQ(Coins(), before + static_cast<float>(pack));
  run.StepSeconds(0.45f);
  EXPECT_FALSE(OfferShown());
  run.StepSeconds(0.3f);
  EXPECT_TRUE(OfferShown());
  run.StepSeconds(1.9f);
  EXPECT_FALSE(run.ButtonLive("GiftContinueButton"));
  EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("GiftContinueButton"); }, 1.0f));

  EXPECT_NE(Earned().find(std::to_string(pack)), std::string::npos) << Earned();
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("RilsDoubleCoinsButton"); }, 1.0f));
  ASSERT_TRUE(run.TapButton("RilsDoubleCoinsButton"));
  ASSERT_TRUE(run.StepUntil([&] { return Coins() > before + static_cast<float>(pack); }, 5.0f));
  EXPECT_FLOAT_EQ(Coins(), before + 2.0f * static_cast<float>(pack));
  EXPECT_FLOAT_EQ(StoredCoins(), Coins());
  EXPECT_EQ(Earned().find(std::to_string(2 * pack)), std::string::npos) << "the count waits a second";
  run.StepSeconds(2.5f);
  EXPECT_NE(Earned().find(std::to_string(2 * pack)), std::string::npos) << Earned();
  EXPECT_FALSE(OfferShown());
  run.StepSeconds(3.0f);
  EXPECT_FLOAT_EQ(Coins(), before + 2.0f * static_cast<float>(pack)) << "paid once";
}

// Outside the offer's share, or with no video to show, there is no row and the continue
// panel comes 0.8 s after the fountain.
TEST_F(GiftAfterOpening, WithoutTheOfferTheContinuePanelComesSoon) {
  struct Case {
    const char* name;
    bool video;
    float chance;
  };
  for (const Case& c : {Case{"no video", false, 1.0f}, Case{"draw outside the share", true, -1.0f}}) {
    SCOPED_TRACE(c.name);
    run.Restart();
    OpenTheGift(c.video, c.chance);
    run.StepSeconds(0.6f);
    EXPECT_FALSE(run.ButtonLive("GiftContinueButton"));
    EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("GiftContinueButton"); }, 0.5f));
    run.StepSeconds(1.0f);
    EXPECT_FALSE(OfferShown());
  }
}

}  // namespace
