#pragma once

#include "services/notifications/notification_permission.h"

// The player's answer about local notifications.
struct NotificationPermissionChangedSignal {
  NotificationPermission Permission = NotificationPermission::NotNow;
};
