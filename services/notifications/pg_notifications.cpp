/*
 * Turns each kind of reminder into a scheduled notification and back into a cancelled one. A
 * handler's SubscribeNotification works out a delay in seconds and passes it to Schedule, which
 * builds the translated text, schedules it and stores the returned id under that handler's own
 * key. ResetNotification reads the same key to cancel, so the two methods of a handler must agree
 * on it.
 */
#include "services/notifications/pg_notifications.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>

#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "foundation/log/jlog.h"
#include "gameplay/score/score_model.h"
#include "host/loc/format.h"
#include "host/loc/localization.h"
#include "host/log/log.h"
#include "meta/daily/daily_chain_controller.h"
#include "meta/timers/next_free_gift_timer_model.h"
#include "meta/timers/trusted_time.h"
#include "services/notifications/local_notification_manager.h"

namespace {

using Morvane::Persistency::JData;

std::string DateText(System::DateTime date) {
  char text[32];
  // A four-digit year gives 19 characters, such as "2024-01-05 09:03:07", which fits; snprintf
  // would cut anything longer instead of overrunning the buffer.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", date.Year(), date.Month(), date.Day(), date.Hour(),
                date.Minute(), date.Second());
  return text;
}

// Stream formatting drops needless zeros: 24.0 prints as "24", where std::to_string would give
// "24.000000".
std::string NumberText(double value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

void PGNotificaton::Schedule(const char* term, bool withBestScore, int64_t secondsFromNow, int32_t key, bool commit) {
  host::Localization& texts = host::Localization::Shared();
  NotificationConfig config = LocalNotificationManager::BuildNotification();
  config.title = texts.Translate("Notification/Title");
  const std::string text = texts.Translate(term);
  // The score is put into the translated text only when asked for, and reads 0 when no ScoreModel
  // is in the scene.
  config.subtitle =
      withBestScore ? host::Format(text, ScoreModel::isInScene() ? ScoreModel::me()->GetBestScore() : 0) : text;
  config.smallIcon = "small_notif_icon";
  config.secondsFromNow = secondsFromNow;
  _notifId = LocalNotificationManager::ScheduleNotification(config);
  // The id is saved even when it is -1, replacing the older one. Without commit, the save waits
  // for a later commit.
  JData::SaveInt(key, _notifId);
  if (commit) JData::CommitChanges();
}

void PGNotificaton::CancelStored(int32_t key, int fallback) {
  // With no stored id, nothing is cancelled and _notifId keeps its value.
  if (!JData::Exists(key)) return;
  _notifId = JData::LoadInt(key, fallback);
  LocalNotificationManager::CancelNotification(_notifId);
}

void FreeGiftReadyNotificationHandler::SubscribeNotification() {
  if (nextFreeGiftTimerModel == nullptr || !nextFreeGiftTimerModel->IsEnabled()) return;
  // Drops the fraction, so 59.9 seconds become 59; a timer at or below zero schedules with no
  // delay.
  const double seconds = std::trunc(nextFreeGiftTimerModel->GetTimerState().TotalSeconds());
  Schedule("Notification/GiftReadyMessage", false, seconds > 0 ? static_cast<int64_t>(seconds) : 0,
           PGKeys::xNotification::FreeGiftId, false);
}

void FreeGiftReadyNotificationHandler::ResetNotification() { CancelStored(PGKeys::xNotification::FreeGiftId, -1); }

void ComebackNotificationHandlerMonos::SubscribeNotification() {
  Schedule("Notification/ComebackShortMessage", true, ScheduleTime, PGKeys::xNotification::ComebackId, true);
}

void ComebackNotificationHandlerMonos::ResetNotification() { CancelStored(PGKeys::xNotification::ComebackId, -1); }

void DailyChainNotificationHandler::SubscribeNotification() {
  if (!DailyChainController::isInScene()) return;
  const DailyChainController& chain = *DailyChainController::me();
  const System::DateTime next = chain.NextRewardDate();
  const std::optional<System::DateTime> now = TrustedTime::Now();
  if (!now) host::Log::Warning("Daily notification: no trusted time; it comes one chain wait from now");
  // Truncated toward zero: a moment that is under a second away fires at once.
  int64_t seconds = now ? static_cast<int64_t>(std::trunc((next - *now).TotalSeconds())) : -1;
  JLog::DailyChain([&] {
    return "DailyChainController.me.NextRewardDate: " + DateText(next) + ", now: " + (now ? DateText(*now) : "none");
  });
  JLog::DailyChain([&] { return "Notific nex chain rewars seconds: " + std::to_string(seconds); });
  if (seconds < 0) {
    JLog::DailyChain([&] {
      return "Calculate scheduleTimeSeconds was NEGATIVE. HoursWaitForReward = " + NumberText(chain.HoursWaitForReward);
    });
    // With HoursWaitForReward at 24, a date 90 seconds ago gives -90 and is replaced by 86400.
    seconds = static_cast<int64_t>(chain.HoursWaitForReward * 3600.0);
    JLog::DailyChain([&] { return "New Notific nex chain rewars seconds: " + std::to_string(seconds); });
  }
  Schedule("Notification/DailyRewardNotif", false, seconds, PGKeys::xNotification::DailyChainId, true);
}

void DailyChainNotificationHandler::ResetNotification() { CancelStored(PGKeys::xNotification::DailyChainId, -1); }

void TestLocalNotifo::SubscribeNotification() {
  Schedule("Notification/ComebackShortMessage", true, ScheduleTime, PGKeys::localTestnotifo, false);
}

void TestLocalNotifo::ResetNotification() {
  // Unlike CancelStored, this does not check that the key exists: with nothing stored it passes on
  // the current _notifId, which starts at -3.
  _notifId = JData::LoadInt(PGKeys::localTestnotifo, _notifId);
  LocalNotificationManager::CancelNotification(_notifId);
}
