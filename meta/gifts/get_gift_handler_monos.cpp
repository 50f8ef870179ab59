/*
 * A tap on either gift button fires GetGiftRequested, and Handle pays the gift and commits it
 * before the box moves. The rest is a chain of waits: OpenWall leads to OnBoxOpened, and the
 * fountain's wall leads to OnFountainEnded, which announces GiftOpened and switches on the
 * post-open UI. currencyEarned carries the paid amount from Handle to the fountain.
 */
#include "meta/gifts/get_gift_handler_monos.h"

#include <string>

#include "characters/coins/coins_views.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "foundation/analytics/tracy.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "foundation/waller/waller.h"
#include "host/inject/injection_binder.h"
#include "host/store/store_hold.h"
#include "meta/gifts/free_gift_screen_unit.h"
#include "meta/gifts/gift_coins_pack_gentor.h"
#include "meta/timers/next_free_gift_timer_model.h"

using Morvane::Library::Tracy;
using Morvane::Library::Waller;
using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;
using Morvane::Persistency::JData;

void GetGiftHandlerMonos::Inject(host::inject::InjectionBinder& binder) {
  nextFreeGiftTimerModel = binder.GetInstance<INextFreeGiftTimerModel>();
}

void GetGiftHandlerMonos::OnCreate() {
  MonoStrange::OnCreate();
  pgSIG::Mix().GetGiftRequested.AddListener<&GetGiftHandlerMonos::Handle>(this);
}

// The listener is bound to this object, so it is removed with the same method and instance before
// the base class tears down, in the reverse order of OnCreate.
void GetGiftHandlerMonos::OnDestroy() {
  pgSIG::Mix().GetGiftRequested.RemoveListener<&GetGiftHandlerMonos::Handle>(this);
  MonoStrange::OnDestroy();
}

void GetGiftHandlerMonos::Handle() {
  // The restarted countdown, the coins and the count of gifts reach the disk together.
  host::StoreHold hold;
  FreeGiftScreenUnit::wasGiftOpened = true;
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off);
  // The timer is optional: without one the gift is still paid, only no countdown restarts.
  if (nextFreeGiftTimerModel != nullptr) nextFreeGiftTimerModel->Start();
  pgSIG::UI().ToggleFreeGiftUIArea.Fire(false, FreeGiftUIArea::PRE_OPEN_GIFT_UI);
  // Drawn once and kept, because another call would be another draw: the wallet, the label, the
  // fountain and the analytics must all name the same amount.
  currencyEarned = GiftCoinsPackGentor::Instance().GetCoinsPack();

  // Paid and committed before anything animates.
  SoftCurrencyWalletModel::me()->Deposit(static_cast<float>(currencyEarned));
  // A missing counter reads as 0, so the first gift stores 1.
  JData::SaveInt(PGKeys::OpenedGifts, JData::LoadInt(PGKeys::OpenedGifts, 0) + 1);
  JData::CommitChanges();

  pgSIG::UI().UpdateTextEarnedCoins.Fire(currencyEarned, IdRILS::B1_1_GET_FREE_GIFT);
  pgSIG::UI().GachaGiftPlayAnim.Fire(GachaGiftTriggeredAnims::OPEN);
  Waller::WaitForThinWall(OpenWall, host::Delegate<void()>::Bind<&GetGiftHandlerMonos::OnBoxOpened>(this));

  const std::string coins = std::to_string(currencyEarned);
  Tracy::Log("Gift Opened", {"Coins in gift", coins});
  Tracy::Log("Coins Earned", {"Coins origin", "From gift", "Coins quantity", coins});
}

void GetGiftHandlerMonos::OnBoxOpened() {
  if (fountain == nullptr) {
    // Called directly, because the wait below is for the fountain's own wall.
    OnFountainEnded();
    return;
  }
  fountain->PlayFountainAnimation(CoinsFountainType::Normal, currencyEarned);
  Waller::WaitForThinWall(CoinsFountainView::FountainWall,
                          host::Delegate<void()>::Bind<&GetGiftHandlerMonos::OnFountainEnded>(this));
}

// The flow ends here with or without a fountain, so whatever must follow every opened gift belongs
// here.
void GetGiftHandlerMonos::OnFountainEnded() {
  pgSIG::Mix().GiftOpened.Fire();
  pgSIG::UI().ToggleFreeGiftUIArea.Fire(true, FreeGiftUIArea::POST_OPEN_GIFT_UI);
}

// Both buttons fire the same signal and differ only in the label sent to analytics.
void GetGiftsButtonView::Request() {
  Tracy::Log(Morvane::Library::Analyter::EngineAnalytics, "Button Tapped", {"Name button tapped", "Gift:: Get gift (hard)"});
  pgSIG::Mix().GetGiftRequested.Fire();
}

void GetGiftsButtonView::RequestByInsivibleButton() {
  Tracy::Log(Morvane::Library::Analyter::EngineAnalytics, "Button Tapped",
             {"Name button tapped", "Gift:: Get gift (invisble)"});
  pgSIG::Mix().GetGiftRequested.Fire();
}
