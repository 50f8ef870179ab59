/*
 * Handles the answers of two popups, binding their buttons at creation and unbinding them at
 * destruction through one routine with a flag. A permission answer fires a signal, then schedules
 * a close that retries each frame until the navigator is free. The quit popup acts on its click
 * directly.
 */
#include "ui/popups/popup_events.h"

#include "core/signals/jsignall.h"
#include "host/engine/engine.h"
#include "registry/types/notification_permission_changed_signal.h"
#include "navigation/juliet.h"

void PopupPermissionEvents::OnCreate() { BindButtons(true); }

void PopupPermissionEvents::OnDestroy() { BindButtons(false); }

void PopupPermissionEvents::BindButtons(bool bind) {
  CommonButtonView::BindTapped<&PopupPermissionEvents::OnNoButtonTapped>(NoButton, this, bind);
  CommonButtonView::BindTapped<&PopupPermissionEvents::OnNotNowButtonTapped>(NotNowButton, this, bind);
  CommonButtonView::BindTapped<&PopupPermissionEvents::OnYesButtonTapped>(YesButton, this, bind);
}

void PopupPermissionEvents::PopupResponse(NotificationPermission permission) {
  // A pending close marks the popup as answered, so later taps stop here before a second signal is
  // fired.
  if (_close.IsScheduled()) return;
  Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::Fire(
      NotificationPermissionChangedSignal{permission});
  _close = host::Scheduler::Current().After(CloseDelay, [this] { CloseWhenNavigatorIdle(); }, this);
}

// An answer tapped while the popup is still opening would have its way back refused by
// the busy navigator and the popup would stay up; the close waits for the navigator.
void PopupPermissionEvents::CloseWhenNavigatorIdle() {
  if (Juliet::IsMainBusy()) {
    // Stored in _close again, so the popup still counts as answered while it waits.
    _close = host::Scheduler::Current().NextFrame([this] { CloseWhenNavigatorIdle(); }, this);
    return;
  }
  Juliet::GoBack();
}

void PopupExitEvents::BindClicks(bool bind) {
  // Adding and removing share this helper, so both use the same delegates; an unassigned button is
  // skipped.
  const auto bindOne = [bind](host::UIButton* button, host::Delegate<void()> handler) {
    if (button == nullptr) return;
    if (bind) {
      button->OnClick().Add(handler);
    } else {
      button->OnClick().Remove(handler);
    }
  };
  bindOne(NoButton.Get(), host::Delegate<void()>::Bind<&PopupExitEvents::OnNoButton>(this));
  bindOne(YesButton.Get(), host::Delegate<void()>::Bind<&PopupExitEvents::OnYesButton>(this));
}

void PopupExitEvents::OnNoButton() { Juliet::GoBack(); }

void PopupExitEvents::OnYesButton() {
  Juliet::GoBack();
  // The way back is requested first, and the quit follows only when an engine is current.
  if (host::Engine* engine = host::Engine::TryCurrent()) engine->Quit();
}
