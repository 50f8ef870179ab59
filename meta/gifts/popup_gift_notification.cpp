#include "meta/gifts/popup_gift_notification.h"

#include <string>

#include "characters/coins/coins_views.h"
#include "characters/wallets/soft_currency_wallet_model.h"
#include "core/keeper/keeper.h"
#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "registry/types/notification_hub.h"
#include "foundation/store/jdata.h"
#include "host/log/log.h"
#include "host/scene/scene_object.h"
#include "host/store/store_hold.h"
#include "host/tween/tween_service.h"
#include "host/ui/ui_text.h"
#include "navigation/juliet.h"
#include "navigation/trops.h"
#include "navigation/units/common_button_view.h"

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

void PopupGiftNotificationUnit::Warmup(int32_t coins) {
  coinsToGive = coins;
  if (coinsAmount != nullptr) coinsAmount->SetText("+" + std::to_string(coins));
}

void PopupGiftNotificationUnit::Show(const OnCompleted& onCompleted, Animode animode) {
  // Reset before the base show: without a punch to run, it completes (and starts the pulse)
  // inside the call.
  coinsPoppingTweener.Kill();
  if (CoinsPH != nullptr) CoinsPH->SetLocalScale(host::Vec3::One());
  // The coins pulse once the popup has popped in, not while it still punches, nor when a
  // hide cuts the show short.
  const host::LifeHandle life = Life();
  CommonPopup::Show(
      [this, life, onCompleted] {
        if (onCompleted) onCompleted();
        if (life.Alive() && Shown()) StartPulse();
      },
      animode);
  SoftCurrencyWalletModel& wallet = *SoftCurrencyWalletModel::me();
  INotificationHub* hub = Morvane::Library::Keeper::Keeper::Get<INotificationHub>();
  const double balance = static_cast<double>(wallet.GetBalance()) + coinsToGive;
  if (coinsToGive != 0 && (balance < 0 || balance > CurrencyWallet::MaxBalance)) {
    host::Log::Warning("Push gift: " + std::to_string(coinsToGive) +
                       " coins would take the balance out of its range; nothing is paid");
  } else if (coinsToGive != 0) {
    {
      // In the wallet and on disk before the coins are seen to fall, in one commit with
      // the mark that the push is paid: a kill leaves both or neither.
      host::StoreHold hold;
      wallet.Deposit(static_cast<float>(coinsToGive));
      if (hub != nullptr) hub->PushCoinsPaid();
      Morvane::Persistency::JData::CommitChanges();
    }
    if (fountain != nullptr && coinsToGive > 0) {
      fountain->ChangeParticleLayerAndSortingOrder(FountainLayer, FountainOrder);
      fountain->PlayFountainAnimation(CoinsFountainType::Normal, coinsToGive);
    }
  }
  if (hub != nullptr) hub->PushCoinsDone();
  coinsToGive = 0;  // one payment per warm-up
}

void PopupGiftNotificationUnit::StartPulse() {
  if (CoinsPH == nullptr) return;
  coinsPoppingTweener.Kill();
  coinsPoppingTweener = host::TweenService::Current()
                            .Scale(*CoinsPH, {PulseMaxScale, PulseMaxScale, 1}, PulseScaleTime)
                            .SetLoops(-1, host::LoopType::Yoyo);
}

void PopupGiftNotificationUnit::Hide(const OnCompleted& onCompleted, Animode animode) {
  CommonPopup::Hide(onCompleted, animode);
  coinsPoppingTweener.Kill();
}

void PopupGiftNotificationEvents::OnCreate() {
  if (OkButton != nullptr) OkButton->Tapped().Add(host::Delegate<void()>::Bind<&PopupGiftNotificationEvents::OnOk>(this));
}

void PopupGiftNotificationEvents::OnDestroy() {
  if (OkButton != nullptr) {
    OkButton->Tapped().Remove(host::Delegate<void()>::Bind<&PopupGiftNotificationEvents::OnOk>(this));
  }
}

void PopupGiftNotificationEvents::OnOk() {
  pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.Fire(CounterLayer);
  pgSIG::Pennox().ForceNewCharNextBuy.Fire();
  Transop transop;
  transop.OnS1_CurrentWillBeHided([] {
    if (INotificationHub* hub = Morvane::Library::Keeper::Keeper::Get<INotificationHub>()) hub->PushDataUsed();
    Juliet::ExitIndieUnit(IDUI::Pop::Gift7D);
    Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL, ToggleState::On);
  });
  Juliet::ShowUnit(IDUI::M::S7Gacha, transop);
}
