/*
 * Connects the push service to the game. Initialize starts the service and installs two handlers:
 * a push received in the foreground is logged and completed on the spot, while an opened one goes
 * to the NotificationDirector, which decides about its coins and when to complete it. The rest
 * reports the permission status and posts a delayed test push to this same device.
 */
#include "services/notifications/push_service_manager.h"

#include <chrono>
#include <ctime>

#include <nlohmann/json.hpp>

#include "foundation/constants/game_constants.h"
#include "foundation/helpers/string_builder_extensions.h"
#include "foundation/log/jlog.h"
#include "services/notifications/notification_director.h"

namespace {

using Morvane::Library::Extensions::StringExtensions;

constexpr size_t kLoggedTextLength = 200;

std::string Cut(const std::string& text) { return StringExtensions::Truncate(text, kLoggedTextLength); }

// The universal full date-and-time form, e.g. "Monday, 15 June 2009 20:45:30".
std::string UniversalFullDateTime(std::chrono::system_clock::time_point when) {
  // Whole seconds are enough for this form, and gmtime_r fills the local struct instead of a
  // shared static one.
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  // In English the longest result, such as "Wednesday, 30 September 2026 20:45:30", is 37
  // characters; strftime returns 0 if the text does not fit, which would give an empty string.
  const size_t length = std::strftime(text, sizeof text, "%A, %d %B %Y %H:%M:%S", &utc);
  return std::string(text, length);
}

}  // namespace

void PushServiceManager::Initialize() {
  platform::IPushService& service = platform::PushService();
  service.Start(GameConstants::App::PUSH_SERVICE_APP_ID(), false);
  service.SetReceivedInForegroundHandler([](const platform::PushNotification& push) {
    JLog::Notification([&push] {
      return "Notification received while app is in focus \nType: " + Cut(push.displayType) +
             "\nMessage: " + Cut(push.body);
    });
    // Nothing else comes of it; kept, it would come again at every start.
    platform::PushService().Complete(push.notificationId);
  });
  service.SetOpenedHandler([](const platform::PushNotification& push) {
    // The director is looked up when the push arrives, not captured, so the handler holds no
    // pointer to a destroyed one. With none in the scene, the push is not completed here.
    if (NotificationDirector::isInScene()) NotificationDirector::me()->OnAppOpenedFromPushNotification(push);
  });
  isInited_ = true;
}

int PushServiceManager::GetStatus() const {
  if (!isInited_) return 0;
  const int status = platform::PushService().PermissionStatus();
  // Only 1 and 2 pass through; any other value, such as 3, reads as 0, the same as before
  // Initialize.
  return status == 1 || status == 2 ? status : 0;
}

void PushServiceManager::TestPushNotification() {
  platform::PushService().GetIds([](const std::string& userId, const std::string& pushToken) {
    if (pushToken.empty()) {
      JLog::Notification([] { return std::string("ERROR: Device is not registered."); });
      return;
    }
    // The amount is sent as text under "currency" because the director looks for that key and
    // parses its value as a string; the two must stay in step.
    nlohmann::json request = {
        {"contents", {{"en", "Here 100 coins for you! Print for a new character now!"}}},
        {"data", {{"currency", "100"}}},
        {"include_player_ids", {userId}},
        {"send_after", UniversalFullDateTime(std::chrono::system_clock::now() + std::chrono::seconds(30))},
    };
    JLog::Notification([] { return std::string("Posting test notification now."); });
    platform::PushService().PostNotification(
        request,
        [](const nlohmann::json& response) {
          JLog::Notification([&response] {
            return "Notification posted successful! Delayed by about 30 secounds to give you time to press the home "
                   "button to see a notification vs an in-app alert.\n" +
                   response.dump();
          });
        },
        [](const nlohmann::json& response) {
          JLog::Notification([&response] { return "Notification failed to post:\n" + response.dump(); });
        });
  });
}
