/*
 * Decides whether notifications are allowed, drives the local notification handlers on pause and
 * resume, and carries the coins of an opened push to the gift popup. The permission is a static
 * cache filled on first use. An opened push passes through OnNotificationOpened, which stores its
 * coins and waits for HomeFirstEnter; OnHomeFirstEnter then shows the popup. PushCoinsPaid and
 * PushCoinsDone close the exchange, in that order: the first records the push as paid, the second
 * lets it go at the service.
 */
#include "services/notifications/notification_director.h"

#include <algorithm>
#include <utility>

#include "core/keeper/keeper.h"
#include "host/scene/live_targets.h"
#include "registry/pg_sig.h"
#include "core/signals/jsignall.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggle_state.h"
#include "core/toggles/toggler.h"
#include "foundation/helpers/int_text.h"
#include "foundation/sound/sound_managers.h"
#include "foundation/store/jdata.h"
#include "foundation/store/pg_keys.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "meta/gifts/free_gift_screen_unit.h"
#include "platform/stand_ins/stand_in_settings.h"
#include "services/notifications/local_notification_manager.h"
#include "services/notifications/pg_notifications.h"
#include "services/notifications/push_service_manager.h"
#include "navigation/juliet.h"

namespace {

using Morvane::Library::ToggleSystem::Toggler;
using Morvane::Persistency::JData;
using PermissionSignal = Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>;

constexpr int32_t kGiftPopupSound = 240;
// The sorting layer of popups and effects.
constexpr int32_t kPopupSortingLayer = -526019511;

// Ids of pushes whose coins were paid but which the service may not have let go yet; an empty list
// when nothing was ever stored.
std::vector<std::string> PaidPushes() {
  return JData::Load(NotificationDirector::PaidPushesKey, std::vector<std::string>{});
}

}  // namespace

bool NotificationDirector::PlatformGrantsPermission() {
  return platform::StandInValue(platform::StandInSection("notifications"), "notifications", "grantedByPlatform", true);
}

// Works the answer out once and keeps it until SetPermission or ForgetPermission. Stored numbers
// outside 0 to 2 become NotNow, so a 7 in the store is never cast to the enum.
NotificationPermission NotificationDirector::Permission() {
  if (!isPermissionInited) {
    if (PlatformGrantsPermission()) {
      _permission = NotificationPermission::Authorized;
    } else {
      const int32_t stored = JData::LoadInt(PGKeys::NotificationPermission, 0);
      _permission = stored >= 0 && stored <= 2 ? static_cast<NotificationPermission>(stored)
                                               : NotificationPermission::NotNow;
    }
    isPermissionInited = true;
  }
  return _permission;
}

void NotificationDirector::SetPermission(NotificationPermission permission) {
  _permission = permission;
  // Marks the cache as filled; otherwise the next Permission() would work the answer out again
  // over this one.
  isPermissionInited = true;
  JData::SaveInt(PGKeys::NotificationPermission, static_cast<int32_t>(permission), true);
}

void NotificationDirector::OnCreate() {
  SingoStrange<NotificationDirector>::OnCreate();
  std::vector<PGNotificaton*> handlers;
  Object().GetComponentsInChildren(handlers, true);
  // The handlers are collected once, so a child added later is not scheduled or reset.
  xPGNotifications.assign(handlers.begin(), handlers.end());
  Morvane::Library::Keeper::Keeper::PushAs<INotificationHub>(this);
  host::Engine* engine = host::Engine::TryCurrent();
  host::Scheduler* scheduler = engine != nullptr ? host::Scheduler::TryOf(*engine) : nullptr;
  if (scheduler != nullptr) {
    // The handle is kept so that OnDestroy can cancel the call. Without an engine or scheduler the
    // start happens at once.
    start_ = scheduler->NextFrame([this] { StartLater(); }, this);
  } else {
    StartLater();
  }
}

void NotificationDirector::StartLater() {
  PermissionSignal::AddListener<&NotificationDirector::OnNotificationPopupResponse>(this);
  listeningPermission_ = true;
  xPushServiceManager = GetComponentInChildren<PushServiceManager>();
  if (xPushServiceManager != nullptr) {
    xPushServiceManager->Initialize();
    xPushServiceManager->NotificationReceived.Add(
        host::Delegate<void(const NotificationData&)>::Bind<&NotificationDirector::OnNotificationReceived>(this));
  }
  // With a platform grant the backend starts here; otherwise it starts when an Authorized answer
  // arrives in OnNotificationPopupResponse.
  if (PlatformGrantsPermission()) LocalNotificationManager::Init();
}

void NotificationDirector::OnDestroy() {
  // Stops a start that has not run yet from touching a destroyed object. The two flags below then
  // undo just the subscriptions that were really made.
  start_.Kill();
  if (listeningPermission_) {
    PermissionSignal::RemoveListener<&NotificationDirector::OnNotificationPopupResponse>(this);
    listeningPermission_ = false;
  }
  if (waitingForHome_) {
    pgSIG::UI().HomeFirstEnter.RemoveListener<&NotificationDirector::OnHomeFirstEnter>(this);
    waitingForHome_ = false;
  }
}

bool NotificationDirector::ShouldIAskPermission() const {
  if (!FreeGiftScreenUnit::wasGiftOpened || PlatformGrantsPermission()) return false;
  const int32_t opened = JData::LoadInt(PGKeys::OpenedGifts, 0);
  const bool notNow = Permission() == NotificationPermission::NotNow;
  // At the default rate of 3, a NotNow player is asked at gift 1 and then at 3, 6, 9, but not at 2
  // or 4. The check for a rate above zero also guards the modulo against division by zero.
  return (opened == 1 && notNow) || (notNow && AskPermissionRateIfLater > 0 && opened % AskPermissionRateIfLater == 0);
}

void NotificationDirector::OnNotificationPopupResponse(NotificationPermissionChangedSignal signal) {
  SetPermission(signal.Permission);
  if (signal.Permission == NotificationPermission::Authorized) LocalNotificationManager::Init();
}

void NotificationDirector::OnApplicationPause(bool paused) {
  if (Permission() != NotificationPermission::Authorized) return;
  if (paused) {
    for (PGNotificaton* handler : host::LiveTargets(xPGNotifications)) {
      // The leading :: is needed: inside this class the plain name TestLocalNotifo finds the
      // method, not the handler type.
      if (dynamic_cast<::TestLocalNotifo*>(handler) == nullptr) handler->SubscribeNotification();
    }
    return;
  }
  // Clearing everything first counts each pending notification once; the handlers' own cancels
  // then find their ids no longer pending and add nothing.
  LocalNotificationManager::CancelAllNotification();
  for (PGNotificaton* handler : host::LiveTargets(xPGNotifications)) handler->ResetNotification();
}

void NotificationDirector::TestLocalNotifo() {
  for (PGNotificaton* handler : host::LiveTargets(xPGNotifications)) {
    if (dynamic_cast<::TestLocalNotifo*>(handler) != nullptr) handler->SubscribeNotification();
  }
}

void NotificationDirector::OnAppOpenedFromPushNotification(const platform::PushNotification& push) {
  const std::vector<std::string> paid = PaidPushes();
  // The coins of this push were paid earlier, but the service still held it. It is only completed,
  // so the player is not paid twice.
  if (std::find(paid.begin(), paid.end(), push.notificationId) != paid.end()) {
    Complete(push.notificationId);
    return;
  }
  // Read before the call, because OnNotificationOpened may raise waitingForHome_ itself. Comparing
  // before and after shows whether this push started the wait, and so whether its id is the one to
  // remember; a push that starts no wait is completed at once.
  const bool wasWaiting = waitingForHome_;
  OnNotificationOpened(push.title, push.body, push.additionalData);
  // A push that comes while another one waits keeps its coins for the next start.
  if (wasWaiting) return;
  if (waitingForHome_) {
    pushId_ = push.notificationId;
  } else {
    Complete(push.notificationId);
  }
}

void NotificationDirector::PushCoinsPaid() {
  // Coins that came through OnNotificationReceived have no push id, so there is nothing to mark.
  if (pushId_.empty()) return;
  std::vector<std::string> paid = PaidPushes();
  paid.push_back(pushId_);
  JData::Save(PaidPushesKey, paid);
}

// Empties pushId_ while passing it on, so a second call reaches Complete with an empty id and does
// nothing.
void NotificationDirector::PushCoinsDone() { Complete(std::exchange(pushId_, {})); }

void NotificationDirector::Complete(const std::string& pushId) {
  // The paid mark is erased only after the service has let the push go. If that fails the mark
  // stays, and the next opening is recognised as already paid.
  if (pushId.empty() || !platform::PushService().Complete(pushId)) return;
  std::vector<std::string> paid = PaidPushes();
  // Lands with the next commit; until then the mark only keeps a push that is gone.
  if (std::erase(paid, pushId) > 0) JData::Save(PaidPushesKey, paid);
}

void NotificationDirector::OnNotificationReceived(const NotificationData& data) {
  OnNotificationOpened(data.Title, data.Content, data.AdditionalData);
}

void NotificationDirector::OnNotificationOpened(const std::string& /*title*/, const std::string& /*content*/,
                                                const std::map<std::string, std::string>& additionalData) {
  if (Juliet::CurrentUnitID() != IDUI::M::S1Home) return;
  int32_t coins = 0;
  if (const auto it = additionalData.find(NOTIFICATION_COINS_KEY); it != additionalData.end()) {
    const std::optional<int32_t> value = Morvane::Library::Zidovaz::ParseInt32(it->second);
    // Any amount is passed on; the popup refuses one the balance cannot take.
    if (value) {
      coins = *value;
      AppOpenedFromPushNotificationAndDataReceived = true;
    } else {
      host::Log::Warning("Notification opened error: \"currency\" is not a 32-bit whole number");
    }
  }
  // While one push waits, its amount is kept: if 50 coins are waiting and a push with 100 arrives,
  // coinsFromNotificaiton stays 50.
  if (!AppOpenedFromPushNotificationAndDataReceived || waitingForHome_) return;
  coinsFromNotificaiton = coins;
  pgSIG::UI().HomeFirstEnter.AddListener<&NotificationDirector::OnHomeFirstEnter>(this);
  waitingForHome_ = true;
}

void NotificationDirector::OnHomeFirstEnter() {
  // Unsubscribing first makes this a one-shot: later arrivals home do not show the popup again for
  // the same push.
  pgSIG::UI().HomeFirstEnter.RemoveListener<&NotificationDirector::OnHomeFirstEnter>(this);
  waitingForHome_ = false;
  if (!Juliet::IsWarmuppable<int32_t>(IDUI::Pop::Gift7D)) {
    host::Log::Warning("The gift popup is not in this build: the coins of the push are not shown");
    // Nothing will clear it otherwise, and it holds back the start-up popup.
    AppOpenedFromPushNotificationAndDataReceived = false;
    PushCoinsDone();
    return;
  }
  Toggler::Toggle(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL, Morvane::Library::ToggleSystem::ToggleState::Off);
  Juliet::DisableBridges(IDUI::M::S1Home);
  // The coins are handed over at warm-up, as the int32_t that IsWarmuppable was asked about, so
  // this must come before the popup is entered.
  Juliet::Warmup(IDUI::Pop::Gift7D, coinsFromNotificaiton);
  Morvane::Library::SoundSystem::Sounder::Fx().Play(kGiftPopupSound);
  Juliet::EnterIndieUnit(IDUI::Pop::Gift7D);
  pgSIG::Pennox().CoinsShowerChangeItsSortingLayer.Fire(kPopupSortingLayer);
}
