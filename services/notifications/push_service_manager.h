#pragma once

#include "core/singletons/singo.h"
#include "platform/push/push_service.h"

// Starts the push-notification service and hands the pushes the player opens to the
// notification hub.
class PushServiceManager : public Singo<PushServiceManager> {
 public:
  bool IsInited() const { return isInited_; }

  // Once, one frame after the hub is created.
  void Initialize();
  // 0 before Initialize; else the service's permission status when it is 1 or 2, else 0.
  int GetStatus() const;
  // A push to this device in 30 seconds carrying 100 coins (the developer panel's test).
  void TestPushNotification();

 private:
  bool isInited_ = false;
};
