/*
 * Passes the game's scheduling and cancelling calls to one shared backend, which translates each
 * config into the plugin's request, and keeps two running counts on the way. The counts follow
 * what the platform reports, not what was asked: a schedule counts once it yields an id, and a
 * cancel counts what is pending just before it.
 */
#include "services/notifications/local_notification_manager.h"

#include <algorithm>
#include <vector>

namespace {

bool IsPending(int id) {
  const std::vector<platform::ScheduledNotification> pending = platform::LocalNotifications().Pending();
  return std::any_of(pending.begin(), pending.end(), [id](const auto& n) { return n.id == id; });
}

}  // namespace

// A field added to NotificationConfig reaches the plugin only if it is copied here too.
platform::LocalNotificationRequest AndroidNotificationManager::ToPluginRequest(const NotificationConfig& config) {
  platform::LocalNotificationRequest request;
  request.secondsFromNow = config.secondsFromNow;
  request.title = config.title;
  request.subtitle = config.subtitle;
  request.tickerText = config.tickerText;
  request.extraData = config.extraData;
  request.smallIcon = config.smallIcon;
  request.requestCode = config.requestCode;
  request.groupKey = config.groupKey;
  request.color = config.color;
  request.isGroupSummary = config.isGroupSummary;
  request.cancelsNotificationId = config.cancelsNotificationId;
  request.sound = config.sound;
  request.vibrate = config.vibrate;
  request.useExactTiming = config.useExactTiming;
  return request;
}

int AndroidNotificationManager::ScheduleNotification(const NotificationConfig& config) {
  return platform::LocalNotifications().Schedule(ToPluginRequest(config));
}

void AndroidNotificationManager::CancelNotification(int id) { platform::LocalNotifications().Cancel(id); }

void AndroidNotificationManager::CancellAllNotifications() { platform::LocalNotifications().CancelAll(); }

// The function-local static is built on first use and then shared, so no caller depends on static
// initialisation order.
INotificationManager& LocalNotificationManager::notifManager() {
  static AndroidNotificationManager backend;
  return backend;
}

void LocalNotificationManager::Init() { notifManager().Init(); }

int LocalNotificationManager::ScheduleNotification(const NotificationConfig& config) {
  const int id = notifManager().ScheduleNotification(config);
  // A refused schedule returns -1, which goes back to the caller uncounted.
  if (id >= 0) ++scheduled_;
  return id;
}

int LocalNotificationManager::ScheduleNotification(int64_t secondsFromNow, const std::string& title,
                                                   const std::string& subtitle) {
  return ScheduleNotification(NotificationConfig(secondsFromNow, title, subtitle));
}

void LocalNotificationManager::CancelNotification(int id) {
  // Must look before the cancel, which would take the id off the pending list. An id that is not
  // pending leaves the count alone but is still passed on.
  if (IsPending(id)) ++cancelled_;
  notifManager().CancelNotification(id);
}

void LocalNotificationManager::CancelAllNotification() {
  // Adds everything pending, so three waiting notifications add 3. Some may date from before
  // ResetCounts, so this count can exceed the scheduled one.
  cancelled_ += static_cast<int>(platform::LocalNotifications().Pending().size());
  notifManager().CancellAllNotifications();
}
