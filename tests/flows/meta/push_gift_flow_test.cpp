#include <gtest/gtest.h>

#include <algorithm>

#include "characters/coins/coins_views.h"
#include "characters/gacha/gacha_machine_monos.h"
#include "characters/gacha/gacha_screen_unit.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/store/jdata.h"
#include "host/backend/sdl_backend.h"
#include "host/log/log.h"
#include "host/render/sorting_layers.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"
#include "meta/gifts/popup_gift_notification.h"
#include "registry/pg_sig.h"
#include "tests/flows/meta/meta_flow.h"
#include "navigation/idui.h"
#include "navigation/juliet.h"
#include "navigation/units/popup_director.h"

namespace {

// As the notification hub opens it over home.
float OpenWith(GameRun& run, int32_t coins) {
  const float before = meta_flow::StoredCoins();
  Juliet::Warmup(IDUI::Pop::Gift7D, coins);
  Juliet::EnterIndieUnit(IDUI::Pop::Gift7D);
  run.StepSeconds(0.5f);
  const float paid = meta_flow::StoredCoins() - before;
  Juliet::ExitIndieUnit(IDUI::Pop::Gift7D);
  run.StepSeconds(0.5f);
  return paid;
}

// Any amount is paid, 0 paying nothing, unless the balance could not take it.
TEST(PushGiftFlow, ThePopupPaysAPushsCoinsWhileTheBalanceStaysInRange) {
  GameRun run;
  ASSERT_TRUE(run.StepUntil([&] { return run.HomeEntered(); }, 10.0f));
  EXPECT_FLOAT_EQ(OpenWith(run, 100), 100.0f);
  EXPECT_FLOAT_EQ(meta_flow::Coins(), meta_flow::StoredCoins());
  EXPECT_FLOAT_EQ(OpenWith(run, 0), 0.0f);
  EXPECT_FLOAT_EQ(OpenWith(run, 5000), 5000.0f);
  EXPECT_FLOAT_EQ(OpenWith(run, -50), -50.0f);
  host::LogCapture capture;
  for (int32_t outside : {-6000, 2000000000}) {
    EXPECT_FLOAT_EQ(OpenWith(run, outside), 0.0f) << outside;
  }
  EXPECT_TRUE(capture.Contains(host::LogLevel::Warning, "coins would take the balance out of its range"));
  EXPECT_FLOAT_EQ(meta_flow::Coins(), 5050.0f);
}

// Opens the popup over home at rest; its coin picture, or none when it is not there.
const host::Transform* OpenOverHomeAtRest(GameRun& run) {
  const bool atRest = run.StepUntil([&] { return run.HomeEntered(); }, 10.0f) &&
                      run.StepUntil([] { return !Juliet::IsAnyBusy(); }, 5.0f);
  if (!atRest) return nullptr;
  Juliet::Warmup(IDUI::Pop::Gift7D, 10);
  Juliet::EnterIndieUnit(IDUI::Pop::Gift7D);
  auto* popup = run.Scene().FindFirstActive<PopupGiftNotificationUnit>();
  return popup != nullptr ? popup->CoinsPH.Get() : nullptr;
}

// The coin picture keeps still while the popup punches in, and pulses from the punch's end.
TEST(PushGiftFlow, TheCoinsPulseOnlyOnceThePopupHasPoppedIn) {
  GameRun run;
  const host::Transform* opened = OpenOverHomeAtRest(run);
  ASSERT_NE(opened, nullptr);
  const host::Transform& coins = *opened;
  const float punch = PopupDirector::me()->punchDur;
  const float punchEnd = run.Engine().Time().Time() + punch;
  float largest = 0;
  while (run.Engine().Time().Time() < punchEnd - 0.03f) {
    run.Step();
    largest = std::max(largest, coins.LocalScale().x);
  }
  EXPECT_FLOAT_EQ(largest, 1.0f) << "no pulse while the popup punches";
  run.StepSeconds(0.2f);
  EXPECT_GT(coins.LocalScale().x, 1.0f) << "the pulse runs once the punch is over";
  Juliet::ExitIndieUnit(IDUI::Pop::Gift7D);
  run.Step();
  const float hidden = coins.LocalScale().x;
  run.StepSeconds(0.1f);
  EXPECT_FLOAT_EQ(coins.LocalScale().x, hidden) << "hiding stops the pulse";
}

// A popup closed while it still punches in never starts the pulse.
TEST(PushGiftFlow, ThePopupHiddenBeforeItHasPoppedInLeavesTheCoinsStill) {
  GameRun run;
  const host::Transform* coins = OpenOverHomeAtRest(run);
  ASSERT_NE(coins, nullptr);
  run.Step();
  Juliet::ExitIndieUnit(IDUI::Pop::Gift7D);
  EXPECT_FALSE(Juliet::IsIndieBusy());
  run.StepSeconds(PopupDirector::me()->punchDur + 0.5f);
  EXPECT_FLOAT_EQ(coins->LocalScale().x, 1.0f);
  EXPECT_FALSE(Juliet::IsIndieBusy());
}

// The next start opens the popup of a push carrying `coins` at the first arrival home, on a
// balance of 0; true once the popup has paid and rests.
bool OpenedFromAPush(GameRun& run, const char* coins) {
  EXPECT_TRUE(run.WaitForScreen("HomeScreenUnit"));
  SoftCurrencyWalletModel::me()->SetBalance(0);
  Morvane::Persistency::JData::CommitChanges();
  meta_flow::DropCoinPush(run, coins);
  run.Restart();
  return run.StepUntil([] { return meta_flow::StoredCoins() > 0; }, 10.0f) &&
         run.StepUntil([&] { return !Juliet::IsAnyBusy() && run.ButtonLive("PushGiftOkButton"); }, 3.0f);
}

// The machine does not ask the balance: 50 coins from a push still buy a print, which is a
// new character, and leave 0.
TEST(PushGiftFlow, AVisitWithFewerCoinsThanThePricePrintsANewCharacterAndLeavesZero) {
  GameRun run;
  ASSERT_TRUE(OpenedFromAPush(run, "50"));
  const float paid = meta_flow::Coins();
  ASSERT_GT(paid, 0.0f);
  ASSERT_LT(paid, GachaMachineMonos::PrizePrice);
  ASSERT_TRUE(run.TapButton("PushGiftOkButton"));
  ASSERT_TRUE(run.WaitForScreen("GachaScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("GachaBuyButton"); }, 2.0f));
  ASSERT_TRUE(run.TapButton("GachaBuyButton"));
  run.Step(2);
  auto* gacha = run.Scene().FindFirstActive<GachaScreenUnit>();
  ASSERT_NE(gacha, nullptr);
  EXPECT_TRUE(gacha->Printing());
  EXPECT_FLOAT_EQ(meta_flow::Coins(), 0.0f);
  EXPECT_FLOAT_EQ(meta_flow::StoredCoins(), 0.0f) << "the buy is on disk at once";
  ASSERT_TRUE(run.StepUntil([&] { return gacha->State() == GachaScreenState::PostPrize; }, 15.0f));
  EXPECT_FALSE(GachaMachineMonos::me()->LastGrantedPrizeAlreadyUnlocked());
  const IDCharacter prize = GachaMachineMonos::me()->LastGrantedPrize();

  run.Restart();
  ASSERT_TRUE(run.WaitForHome());
  const std::vector<int> open = app::ReadGameSummary().openCharacters;
  EXPECT_NE(std::ranges::count(open, static_cast<int>(prize)), 0);
}

// The counter is lifted over the popup's dimming while the popup shows what it paid, and
// goes back under it on its usual layer.
TEST(PushGiftFlow, TheCounterShowsOverThePopupsDimmingOnTheLayerItIsLiftedTo) {
  auto backend = host::SdlBackend::Create();
  if (!backend) GTEST_SKIP() << "no offscreen renderer on this machine";
  GameRun run;
  ASSERT_TRUE(OpenedFromAPush(run, "50"));
  auto* counter = run.Scene().FindFirstActive<CoinsShowerView>();
  ASSERT_NE(counter, nullptr);
  ASSERT_TRUE(run.StepUntil([&] { return counter->ShownText() == "50"; }, 4.0f));
  EXPECT_EQ(counter->SortingLayer(), host::SortingLayers::kPopupEffects);
  EXPECT_GT(GameRun::BrightPixelsIn(run.Capture(*backend), counter->Object()), 0) << "the figure is white over the dimming";

  pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.Fire(host::SortingLayers::kPauseDimming);
  EXPECT_EQ(GameRun::BrightPixelsIn(run.Capture(*backend), counter->Object()), 0) << "back on its layer, the dimming greys it";
  pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.Fire(host::SortingLayers::kPopupEffects);
  EXPECT_GT(GameRun::BrightPixelsIn(run.Capture(*backend), counter->Object()), 0);

  // Ok puts it back on its usual layer on the way to the machine.
  ASSERT_TRUE(run.TapButton("PushGiftOkButton"));
  ASSERT_TRUE(run.WaitForScreen("GachaScreenUnit"));
  EXPECT_EQ(counter->SortingLayer(), host::SortingLayers::kPauseDimming);
}

}  // namespace
