/*
 * Gives the developer handlers for trying out navigation, the coin gift and the statistics commit.
 * OnCreate hands the Handlers table to the inspector, which makes a panel entry for each row, such
 * as "FastTestingUI.MetoB".
 */
#include "services/devtools/fast_testing_ui.h"

#include "characters/coins/coins_views.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "foundation/log/jlog.h"
#include "foundation/store/jdata.h"
#include "gameplay/stats/statistics_director.h"
#include "host/log/log.h"
#include "navigation/juliet.h"
#include "registry/pg_sig.h"

namespace {

const char* Text(bool value) { return value ? "true" : "false"; }

}  // namespace

const std::array<MarkedHandler<FastTestingUI>, 6> FastTestingUI::Handlers{{
    {OnKeyDown(KeyCode::J), "printJulietStack", &FastTestingUI::printJulietStack},
    {OnKeyDown(KeyCode::Alpha9), "MetoB", &FastTestingUI::MetoB},
    {OnKeyDown(KeyCode::Alpha0), "MetC", &FastTestingUI::MetC},
    {OnKeyDown(KeyCode::G), "method3", &FastTestingUI::method3},
    {OnKeyDown(KeyCode::T), "method4", &FastTestingUI::method4},
    {OnKeyDown(KeyCode::C), "method5", &FastTestingUI::method5},
}};

void FastTestingUI::OnCreate() {
  // printJulietStack reuses this buffer, so reserving once spares it repeated growth.
  builder.reserve(500);
  InputListener::ListenKeys(this, true);
  inspector_.Handlers<FastTestingUI>(*this, Handlers);
}

void FastTestingUI::OnDestroy() { inspector_.Clear(); }

void FastTestingUI::printJulietStack() {
  builder.clear();
  builder += Juliet::PrintNavigationStack();
  builder += "\n Is Main busy: ";
  builder += Text(Juliet::IsMainBusy());
  builder += ", is indie busy: ";
  builder += Text(Juliet::IsIndieBusy());
  host::Log::Info(builder);
}

void FastTestingUI::MetoB() { Juliet::AddUnit(IDUI::Pop::AskForNotific); }

void FastTestingUI::MetC() {
  pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.Fire(CoinsFountainView::RestSortingLayer);
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  wallet.Deposit(PushGiftCoins);
  // The balance is read after the deposit, so the view is sent the total that includes the 101
  // coins.
  pgSIG::Pennox().UpdateSoftCurrencyInView.Fire(wallet.GetBalance(), ShowCurrencyMode::SHOW_ANIM_YES_INCREMENTAL);
  Juliet::DisableBridges(IDUI::M::S1Home);
  // The popup is given its amount before it is entered.
  Juliet::Warmup(IDUI::Pop::Gift7D, PushGiftCoins);
  Juliet::EnterIndieUnit(IDUI::Pop::Gift7D);
}

void FastTestingUI::method3() { Juliet::ShowUnit(IDUI::M::S7Gacha); }

void FastTestingUI::method4() {
  // touchIsOn may be unset, and calling an empty std::function throws, so the check comes first
  // and an unset one prints "false".
  host::Log::Info(std::string("Is touch on:") + Text(touchIsOn && touchIsOn()));
}

void FastTestingUI::method5() {
  StatisticsDirector& statistics = *StatisticsDirector::me();
  // This edits the live statistics: a high score of 40 becomes 41, and the change is committed at
  // once.
  statistics.SetHighScoreAllTime(statistics.HighScoreAllTime() + 1);
  Morvane::Persistency::JData::CommitChanges();
  // The two log calls bracket CommitChangesAfterCloudLoad, so they must stay on either side of it
  // to show what it changed.
  JLog::Cloud([&statistics] { return "Stast data before committing: \n " + statistics.PrintCloudData(); });
  statistics.CommitChangesAfterCloudLoad();
  Morvane::Persistency::JData::CommitChanges();
  JLog::Cloud([&statistics] { return "Stast data after committing: \n " + statistics.PrintCloudData(); });
}
