#pragma once

#include "registry/types/notification_permission.h"

// The player's answer about local notifications.
struct NotificationPermissionChangedSignal {
  NotificationPermission Permission = NotificationPermission::NotNow;
};
