#include "services/notifications/local_notification_manager.h"

#include <algorithm>
#include <vector>

namespace {

bool IsPending(int id) {
  const std::vector<platform::ScheduledNotification> pending = platform::LocalNotifications().Pending();
  return std::any_of(pending.begin(), pending.end(), [id](const auto& n) { return n.id == id; });
}

}  // namespace

void LocalNotificationManager::Init() { platform::LocalNotifications().Init(); }

int LocalNotificationManager::ScheduleNotification(const NotificationConfig& config) {
  const int id = platform::LocalNotifications().Schedule(config);
  if (id >= 0) ++scheduled_;
  return id;
}

void LocalNotificationManager::CancelNotification(int id) {
  if (IsPending(id)) ++cancelled_;
  platform::LocalNotifications().Cancel(id);
}

void LocalNotificationManager::CancelAllNotification() {
  cancelled_ += static_cast<int>(platform::LocalNotifications().Pending().size());
  platform::LocalNotifications().CancelAll();
}
