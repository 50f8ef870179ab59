#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/inject/context_boot_roots.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/backend/sdl_backend.h"
#include "host/ui/ui_text.h"
#include "meta/gifts/gift_coins_pack_gentor.h"
#include "meta/rils/views/rils_contents.h"
#include "meta/timers/next_free_gift_timer_model.h"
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

// The next-gift row counts down on screen: its picture changes from one second to the
// next, the clock standing where the mark-up puts it and no tag shown as letters.
TEST(FreeGiftFlow, TheNextGiftRowCountsDownEverySecond) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  OpenGiftScreen(run);
  ASSERT_TRUE(run.TapButton("GetGiftButton"));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GiftContinueButton"); }, 8.0f));
  ASSERT_TRUE(run.TapButton("GiftContinueButton"));
  ASSERT_TRUE(run.WaitForScreen("LoseScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return RowShown(run, IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT); }, 3.0f));
  run.StepSeconds(1.0f);
  const auto* row = meta_flow::RowView(run, IdRILS::B1_2_TIME_TO_NEXT_FREE_GIFT)
                        ->GetComponentInChildren<TimeToNextFreeGiftInfoAndTimerTextView>(true);
  ASSERT_TRUE(row != nullptr && row->myTextField != nullptr);
  const host::FrameImage before = run.Capture(*backend);
  const std::string shownBefore = row->myTextField->Text();
  run.StepSeconds(1.0f);
  const host::FrameImage after = run.Capture(*backend);
  EXPECT_NE(row->myTextField->Text(), shownBefore);
  const host::Rect box = GameRun::ImageBoxOf(row->Object(), before);
  int changed = 0;
  for (int y = std::max(static_cast<int>(box.y), 0); y < std::min(static_cast<int>(box.y + box.height), before.height); ++y) {
    for (int x = std::max(static_cast<int>(box.x), 0); x < std::min(static_cast<int>(box.x + box.width), before.width); ++x) {
      const host::Color32 a = before.At(x, y), b = after.At(x, y);
      changed += a.r != b.r || a.g != b.g || a.b != b.b ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 50) << "a second later the row shows another time";
}

}  // namespace
