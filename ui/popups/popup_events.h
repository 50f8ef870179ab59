#pragma once

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"
#include "host/ui/ui_button.h"
#include "registry/types/notification_permission.h"
#include "navigation/units/common_button_view.h"

// The notification-permission popup: each answer is sent once and the popup closes a
// moment later. Taps after the first answer are ignored, so a double tap can neither
// send two answers nor go back twice and leave the screen below.
class PopupPermissionEvents : public host::Component {
 public:
  static constexpr float CloseDelay = 0.2f;

  host::Ref<CommonButtonView> NoButton;
  host::Ref<CommonButtonView> NotNowButton;
  host::Ref<CommonButtonView> YesButton;

  void OnNoButtonTapped() { PopupResponse(NotificationPermission::Deny); }
  void OnNotNowButtonTapped() { PopupResponse(NotificationPermission::NotNow); }
  void OnYesButtonTapped() { PopupResponse(NotificationPermission::Authorized); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void PopupResponse(NotificationPermission permission);
  void CloseWhenNavigatorIdle();
  void BindButtons(bool bind);

  host::ScheduledCall _close;
};

// The quit popup, opened by the back key on the home screen. It listens to its two
// buttons' clicks from its creation to its destruction.
class PopupExitEvents : public host::Component {
 public:
  host::Ref<host::UIButton> NoButton;
  host::Ref<host::UIButton> YesButton;

  void OnNoButton();
  void OnYesButton();

 protected:
  void OnCreate() override { BindClicks(true); }
  void OnDestroy() override { BindClicks(false); }

 private:
  void BindClicks(bool bind);
};
