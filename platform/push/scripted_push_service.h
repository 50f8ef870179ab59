/*
 * Stands in for the push service under a test's control, through public fields. Calls from the
 * game are recorded, and the answers come from fields the test sets beforehand. Open and
 * ReceiveInForeground run the stored handler before they return, with no queue or frame in
 * between.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/push/push_service.h"

namespace platform {

// The test fake: records the start, the posts and the completed pushes; the test raises
// pushes.
class ScriptedPushService : public IPushService {
 public:
  void Start(const std::string& appId, bool autoPrompt) override {
    startedWithAppId = appId;
    startedWithAutoPrompt = autoPrompt;
    started = true;
  }
  bool IsStarted() const override { return started; }
  void SetReceivedInForegroundHandler(PushHandler handler) override { foregroundHandler = std::move(handler); }
  void SetOpenedHandler(PushHandler handler) override { openedHandler = std::move(handler); }
  int PermissionStatus() const override { return permissionStatus; }
  void GetIds(IdsHandler handler) override {
    if (handler) handler(userId, pushToken);
  }
  void PostNotification(const nlohmann::json& request, PostHandler onSuccess, PostHandler onFailure) override {
    posts.push_back(request);
    // At most one of the two handlers runs, and it does so before this call returns. The post is
    // recorded in either case.
    if (postSucceeds && onSuccess) onSuccess({{"id", "scripted"}});
    if (!postSucceeds && onFailure) onFailure({{"errors", {"scripted failure"}}});
  }

  bool Complete(const std::string& notificationId) override {
    // The id is recorded even when `completes` is false, and again if the same push is completed
    // twice.
    completed.push_back(notificationId);
    return completes;
  }

  void Open(const PushNotification& push) const {
    // Without a handler the push is dropped, whereas DesktopPushService keeps it waiting.
    // `started` is not consulted either.
    if (openedHandler) openedHandler(push);
  }
  void ReceiveInForeground(const PushNotification& push) const {
    if (foregroundHandler) foregroundHandler(push);
  }

  bool started = false;
  std::string startedWithAppId;
  // Starts as true, so a test can see that Start was given false.
  bool startedWithAutoPrompt = true;
  int permissionStatus = 0;
  std::string userId = "scripted-user";
  std::string pushToken;  // empty: the device is not registered
  bool postSucceeds = true;
  std::vector<nlohmann::json> posts;
  bool completes = true;
  std::vector<std::string> completed;
  PushHandler foregroundHandler;
  PushHandler openedHandler;
};

}  // namespace platform
