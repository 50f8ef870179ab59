/*
 * Forwards a row's video request as a payment and, once product 200 has been paid, rebuilds the
 * bottom row in two steps. P200PurchaseExecuted turns touch off and removes the rows on show;
 * after a delay Category3RilsUpdate turns touch on again and adds at most one row.
 */
#include "meta/products/watch_video_request_handler.h"

#include <string>

#include "characters/schedule/delayed_calls.h"
#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "host/inject/injection_binder.h"
#include "host/log/log.h"
#include "meta/products/video_coins_products.h"

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Library::ToggleSystem::ToggleState;

void WatchVideoRequestHandler::Inject(host::inject::InjectionBinder& binder) {
  rilsStateModel = binder.GetInstance<IRilsStateModel>();
  getPrizeRilsModel = binder.GetInstance<IGetPrizeRILSModel>();
  coinsToGoRILSModel = binder.GetInstance<ICoinsToGoRILSModel>();
}

void WatchVideoRequestHandler::OnCreate() {
  MonoStrange::OnCreate();
  pgSIG::Mix().WatchVideoRequested.AddListener<&WatchVideoRequestHandler::Handle>(this);
}

void WatchVideoRequestHandler::OnDestroy() {
  pgSIG::Mix().WatchVideoRequested.RemoveListener<&WatchVideoRequestHandler::Handle>(this);
  MonoStrange::OnDestroy();
}

void WatchVideoRequestHandler::Handle(int32_t idProduct) {
  switch (idProduct) {
    case DoubleCoinsFromVideoProd::Id:
      // The result needs no handling here: the product's own delivery hides the row and updates
      // the text.
      pgSIG::Pennox().PurchaseProductByVideo.Fire(idProduct, [](bool) {});
      break;
    case RandomCoinsFromVideoProd::Id:
      // The video's answer can come after this component is gone, so a copied life handle is
      // checked before any member is used.
      pgSIG::Pennox().PurchaseProductByVideo.Fire(idProduct, [this, life = Life()](bool watched) {
        if (life.Alive()) P200PurchaseExecuted(watched);
      });
      break;
    default:
      host::Log::Warning("Requested Watch Video with unknown product id (" + std::to_string(idProduct) +
                         "), nothing will happen.");
      break;
  }
}

void WatchVideoRequestHandler::P200PurchaseExecuted(bool watched) {
  // A refused or unwatched video leaves the rows and touch as they are. The null check also covers
  // Category3RilsUpdate, which uses rilsStateModel without one.
  if (!watched || rilsStateModel == nullptr) return;
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::Off);
  for (IdRILS row : {IdRILS::C1_1_GET_PRIZE, IdRILS::C1_2_COINS_TO_GO}) {
    if (rilsStateModel->IsRilsShown(row)) rilsStateModel->RemoveRilsShown(row, true);
  }
  DelayedCalls::After(category3RilsUpdateDelay, [this] { Category3RilsUpdate(); }, this);
}

void WatchVideoRequestHandler::Category3RilsUpdate() {
  // Done before the choice, so touch returns even when neither row can be shown.
  Toggler::Toggle(IDToggles::T01_TOUCH, ToggleState::On);
  // The prize row goes first; the coins-to-go row is considered only when the prize cannot be
  // shown. Both are asked after the delay, not when the video ends.
  if (getPrizeRilsModel != nullptr && getPrizeRilsModel->CanBeShown()) {
    rilsStateModel->AddRilsShown(IdRILS::C1_1_GET_PRIZE, true);
  } else if (coinsToGoRILSModel != nullptr && coinsToGoRILSModel->CanBeShown()) {
    rilsStateModel->AddRilsShown(IdRILS::C1_2_COINS_TO_GO, true);
  }
}
