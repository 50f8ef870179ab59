#include "services/notifications/pg_notifications.h"

#include <cmath>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "gameplay/score/score_model.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "services/notifications/local_notification_manager.h"

namespace {

using Morvane::Persistency::JData;

}  // namespace

void PGNotificaton::Schedule(const char* term, bool withBestScore, int64_t secondsFromNow, int32_t key, bool commit) {
  host::Localization& texts = host::Localization::Shared();
  NotificationConfig config = LocalNotificationManager::BuildNotification();
  config.title = texts.Translate("Notification/Title");
  const std::string text = texts.Translate(term);
  config.subtitle =
      withBestScore ? host::Format(text, ScoreModel::isInScene() ? ScoreModel::me()->GetBestScore() : 0) : text;
  config.smallIcon = "small_notif_icon";
  config.secondsFromNow = secondsFromNow;
  _notifId = LocalNotificationManager::ScheduleNotification(config);
  JData::SaveInt(key, _notifId);
  if (commit) JData::CommitChanges();
}

void PGNotificaton::CancelStored(int32_t key, int fallback) {
  if (!JData::Exists(key)) return;
  _notifId = JData::LoadInt(key, fallback);
  LocalNotificationManager::CancelNotification(_notifId);
}

void FreeGiftReadyNotificationHandler::SubscribeNotification() {
  if (nextFreeGiftTimerModel == nullptr || !nextFreeGiftTimerModel->IsEnabled()) return;
  const double seconds = std::trunc(nextFreeGiftTimerModel->GetTimerState().TotalSeconds());
  Schedule("Notification/GiftReadyMessage", false, seconds > 0 ? static_cast<int64_t>(seconds) : 0,
           PGKeys::xNotification::FreeGiftId, false);
}

void FreeGiftReadyNotificationHandler::ResetNotification() { CancelStored(PGKeys::xNotification::FreeGiftId, -1); }

void ComebackNotificationHandlerMonos::SubscribeNotification() {
  Schedule("Notification/ComebackShortMessage", true, ScheduleTime, PGKeys::xNotification::ComebackId, true);
}

void ComebackNotificationHandlerMonos::ResetNotification() { CancelStored(PGKeys::xNotification::ComebackId, -1); }

void TestLocalNotifo::SubscribeNotification() {
  Schedule("Notification/ComebackShortMessage", true, ScheduleTime, PGKeys::localTestnotifo, false);
}

void TestLocalNotifo::ResetNotification() {
  _notifId = JData::LoadInt(PGKeys::localTestnotifo, _notifId);
  LocalNotificationManager::CancelNotification(_notifId);
}
