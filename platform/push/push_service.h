#pragma once

#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

// One push as the game sees it. Data values arrive as text: a number sent as 100 reads
// "100", as the phone's service hands them over.
struct PushNotification {
  // Tells this push from any other, across restarts too; empty for one the service does
  // not keep.
  std::string notificationId;
  std::string title;
  std::string body;
  std::string displayType = "Notification";
  std::map<std::string, std::string> additionalData;
};

// The push-notification service.
class IPushService {
 public:
  using PushHandler = std::function<void(const PushNotification&)>;
  using IdsHandler = std::function<void(const std::string& userId, const std::string& pushToken)>;
  using PostHandler = std::function<void(const nlohmann::json& response)>;

  virtual ~IPushService() = default;

  // `autoPrompt` false: the service never asks for permission by itself.
  virtual void Start(const std::string& appId, bool autoPrompt) = 0;
  virtual bool IsStarted() const = 0;
  // A push that arrives while the game is in front, and one the player opened. Pushes
  // arriving before their handler is set wait for it.
  virtual void SetReceivedInForegroundHandler(PushHandler handler) = 0;
  virtual void SetOpenedHandler(PushHandler handler) = 0;
  // 0 not determined, 1 denied, 2 authorised.
  virtual int PermissionStatus() const = 0;
  // The push token is empty while the device is not registered.
  virtual void GetIds(IdsHandler handler) = 0;
  // A developer's test post through the service's server.
  virtual void PostNotification(const nlohmann::json& request, PostHandler onSuccess, PostHandler onFailure) = 0;
  // The game is done with the push of this id: what it brought is paid and stored, or it
  // needs nothing. A push the service keeps until then (a spool file) comes again at the
  // next start, so one the game had no time to finish is not lost. False when the push
  // could not be let go now; it is then kept and comes again at the next start.
  virtual bool Complete(const std::string& notificationId) = 0;
};

IPushService& PushService();
void UsePushService(IPushService* service);

}  // namespace platform
