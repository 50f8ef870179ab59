#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/singletons/singo_strange.h"
#include "foundation/store/pg_keys.h"
#include "host/scene/ref.h"
#include "registry/types/notification_hub.h"
#include "registry/types/notification_permission.h"
#include "registry/types/notification_permission_changed_signal.h"
#include "host/schedule/scheduler.h"
#include "platform/push/push_service.h"

class PGNotificaton;
class PushServiceManager;
struct NotificationData;

// The notification hub. While the player allows notifications, every pause schedules the
// game's local notifications (its handlers are the PGNotificaton children) and every
// resume cancels them all. It starts the push service and turns an opened push that
// carries coins into the gift popup at the character's first arrival home.
//
// Whether the platform itself grants notifications (a phone that needs no question, or
// a desktop) is one setting, "notifications.grantedByPlatform" of settings/StandIns; with
// it the permission is Authorized and never asked or stored, without it the player's
// stored answer rules.
class NotificationDirector : public SingoStrange<NotificationDirector>, public INotificationHub {
 public:
  static constexpr const char* NOTIFICATION_COINS_KEY = "currency";
  static constexpr int32_t PaidPushesKey = PGKeys::xNotification::PaidPushes;

  int AskPermissionRateIfLater = 3;
  float defalyForShowingAskPop = 1.3f;

  bool AppOpenedFromPushNotificationAndDataReceived = false;
  int32_t coinsFromNotificaiton = 0;

  static NotificationPermission Permission();
  static void SetPermission(NotificationPermission permission);
  static bool PlatformGrantsPermission();
  // A new run decides the permission afresh.
  static void ForgetPermission() { isPermissionInited = false; }

  // Whether the gift screen asks for the permission after a gift opened on this visit.
  bool ShouldIAskPermission() const override;
  NotificationPermission CurrentPermission() const override { return Permission(); }
  float AskPermissionPopupDelay() const override { return defalyForShowingAskPop; }
  void PushDataUsed() override { AppOpenedFromPushNotificationAndDataReceived = false; }
  void PushCoinsPaid() override;
  void PushCoinsDone() override;
  void OnNotificationPopupResponse(NotificationPermissionChangedSignal signal);
  void OnAppOpenedFromPushNotification(const platform::PushNotification& push);
  void OnNotificationOpened(const std::string& title, const std::string& content,
                            const std::map<std::string, std::string>& additionalData);
  void TestLocalNotifo();

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void StartLater();
  void OnNotificationReceived(const NotificationData& data);
  void OnHomeFirstEnter();
  // Lets the push go at the service and forgets that it was paid.
  static void Complete(const std::string& pushId);

  static inline bool isPermissionInited = false;
  static inline NotificationPermission _permission = NotificationPermission::NotNow;

  std::vector<host::Ref<PGNotificaton>> xPGNotifications;
  host::Ref<PushServiceManager> xPushServiceManager;
  bool listeningPermission_ = false;
  bool waitingForHome_ = false;
  // The push whose coins wait for the gift popup.
  std::string pushId_;
  host::ScheduledCall start_;
};
