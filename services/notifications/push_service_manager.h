#pragma once

#include <map>
#include <string>

#include "core/singletons/singo.h"
#include "host/util/event.h"
#include "platform/push/push_service.h"

// A push as the hub's handlers take it.
struct NotificationData {
  std::string Title;
  std::string Content;
  std::map<std::string, std::string> AdditionalData;
};

// Starts the push-notification service and hands the pushes the player opens to the
// notification hub.
class PushServiceManager : public Singo<PushServiceManager> {
 public:
  bool IsInited() const { return isInited_; }
  // Reserved for pushes handed over by another route than the service's opened handler;
  // the service in use hands every opened push to the hub directly.
  host::Event<const NotificationData&> NotificationReceived;

  // Once, one frame after the hub is created.
  void Initialize();
  // 0 before Initialize; else the service's permission status when it is 1 or 2, else 0.
  int GetStatus() const;
  // A push to this device in 30 seconds carrying 100 coins (the developer panel's test).
  void TestPushNotification();

 private:
  bool isInited_ = false;
};
