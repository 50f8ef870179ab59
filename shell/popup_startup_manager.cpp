/*
 * Waits for the first arrival home, tries the daily popup at once in a normal launch, and queues a
 * callback with the alerts director for another try.
 */
#include "shell/popup_startup_manager.h"

#include "registry/pg_sig.h"
#include "gameplay/session/session_vars.h"
#include "host/scene/ref.h"
#include "meta/daily/daily_chain_controller.h"
#include "services/notifications/notification_director.h"
#include "ui/background/ingame_alerts_director.h"

void PopupStartupManager::TryShowStartupPopup() {
  pgSIG::UI().HomeFirstEnter.AddListener<&PopupStartupManager::OnFirstCharEntered>(this);
}

void PopupStartupManager::OnFirstCharEntered() {
  pgSIG::UI().HomeFirstEnter.RemoveListener<&PopupStartupManager::OnFirstCharEntered>(this);
  // A first opening or a launch from a push skips only this immediate try; the queued one is added
  // either way.
  if (isNormalFlow()) PerhapsShowThePopup();
  host::Ref<PopupStartupManager> self(this);
  IngameAlertsDirector::me()->EnqueueAlertForHomeEntering(
      [self] {
        // The reference is tested because the queued callback may outlive this object.
        if (self) self->PerhapsShowThePopup();
      },
      {});
}

bool PopupStartupManager::isNormalFlow() const {
  return !SessionVars::FirstAppOpening() && !NotificationDirector::me()->AppOpenedFromPushNotificationAndDataReceived;
}

void PopupStartupManager::PerhapsShowThePopup() {
  bool shown = false;
  DailyChainController::me()->TryShowPopup(shown);
}
