#pragma once

#include "core/singletons/singo_strange.h"

// The notification hub. Stand-in until notifications are built: the app is never opened
// from a push notification.
class NotificationDirector : public SingoStrange<NotificationDirector> {
 public:
  bool AppOpenedFromPushNotificationAndDataReceived = false;
};
