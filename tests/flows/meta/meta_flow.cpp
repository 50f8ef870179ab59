/*
 * Plays the shared steps of these tests with real taps and bounded waits, each helper leaving the
 * game on a known screen for the next. OpenGiftScreen is built on LoseAGame, and ComeHomeAgain
 * ends in ArriveHome. The steps returning void use ASSERT, so a failure ends that helper alone and
 * the calling test runs on with the failure recorded. Coins reads the live wallet and StoredCoins
 * the saved value, so comparing the two shows whether a payment has been stored.
 */
#include "tests/flows/meta/meta_flow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "foundation/waller/wallen.h"
#include "host/scene/scene.h"
#include "meta/rils/rils_shower.h"
#include "platform/debug_panel/debug_panel.h"
#include "navigation/models/tutorial_model.h"
#include "navigation/juliet.h"

namespace meta_flow {

RILSCommonView* RowView(GameRun& run, IdRILS id) {
  for (RILSCommonView* view : run.Scene().FindAllActive<RILSCommonView>()) {
    if (view->getIdRils() == id) return view;
  }
  return nullptr;
}

bool RowShown(GameRun& run, IdRILS id) {
  const RILSCommonView* view = RowView(run, id);
  // A row's view can be active while its content is off, so the first child's own flag decides.
  return view != nullptr && view->Object().Child(0).ActiveSelf();
}

void LoseAGame(GameRun& run) {
  // An arrival may greet the player with the day's reward first.
  ASSERT_TRUE(run.WaitForHome());
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("PlayInvisibleButton"); }, 5.0f));
  TutorialModel::me()->Deactivate();
  // Read before the tap: with 4 games played, the wait below ends when the count reaches 5.
  const int played = app::ReadGameSummary().gamesPlayed;
  run.Tap();
  ASSERT_TRUE(run.WaitForScreen("GPScreenUnit"));
  ASSERT_TRUE(run.StepUntil([&] { return app::ReadGameSummary().gamesPlayed > played; }, 15.0f));
  ASSERT_TRUE(run.WaitForRetry());
  // The rows are still being revealed after the retry button is live, and callers read RowShown
  // straight away.
  ASSERT_TRUE(run.StepUntil(
      [] { return !Morvane::Library::Wallen::IsOperationExecuting(IRilsShower::ShowRilsOperation); }, 5.0f));
}

void OpenGiftScreen(GameRun& run) {
  ASSERT_TRUE(platform::DebugPanel::Instance().Invoke("GiveFreeGiftNow"));
  LoseAGame(run);
  ASSERT_TRUE(RowShown(run, IdRILS::B1_1_GET_FREE_GIFT));
  ASSERT_TRUE(run.StepUntil([&] { return run.ButtonLive("RilsGetGiftButton"); }, 3.0f));
  ASSERT_TRUE(run.TapButton("RilsGetGiftButton"));
  ASSERT_TRUE(run.WaitForScreen("FreeGiftScreenUnit"));
  // The buttons wave in once the box has entered.
  auto waved = [&run](const char* name) {
    // Looked up afresh on each poll, a missing button counting as not yet waved in. A scale of 0.5
    // keeps the wait going even if the button is already live.
    const host::SceneObject* button = run.Scene().FindObjectByName(name, true);
    return button != nullptr && button->GetTransform().LocalScale().x > 0.99f && run.ButtonLive(name);
  };
  ASSERT_TRUE(run.StepUntil([&] { return waved("GetGiftButton") && waved("GiftBackButton"); }, 3.0f));
}

bool ArriveHome(GameRun& run) {
  EXPECT_TRUE(flows::Home::Settle(run));
  return flows::Home::DailyPopupInFront();
}

bool ComeHomeAgain(GameRun& run) {
  EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("OptionsButton"); }, 10.0f));
  EXPECT_TRUE(run.TapButton("OptionsButton"));
  EXPECT_TRUE(run.StepUntil([&] { return run.ButtonLive("OptionsBackButton"); }, 5.0f));
  EXPECT_TRUE(run.TapButton("OptionsBackButton"));
  return ArriveHome(run);
}

float Coins() { return SoftCurrencyWalletModel::me()->GetBalance(); }

float StoredCoins() { return Morvane::Persistency::JData::LoadFloat(PGKeys::SoftCurrency, 0.0f); }

void DropCoinPush(const GameRun& run, const char* coins) {
  std::filesystem::create_directories(run.DataDirectory() / "push");
  // The text goes into the JSON string as it is given, spaces included. The stream is a temporary,
  // so the file is closed when the statement ends and a restart can read it.
  std::ofstream(run.DataDirectory() / "push" / "coins.json")
      << R"({"title": "Gift", "body": "Coins for you", "data": {"currency": ")" << coins << R"("}})";
}

}  // namespace meta_flow
