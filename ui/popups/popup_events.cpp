#include "ui/popups/popup_events.h"

#include "core/signals/jsignall.h"
#include "host/engine/engine.h"
#include "services/notifications/notification_permission_changed_signal.h"
#include "ui/navigation/juliet.h"

namespace {

template <auto Method, class C>
void Bind(const host::Ref<CommonButtonView>& ref, C* handler, bool bind) {
  CommonButtonView* button = ref.Get();
  if (button == nullptr) return;
  const auto delegate = host::Delegate<void()>::Bind<Method>(handler);
  if (bind) {
    button->Tapped().Add(delegate);
  } else {
    button->Tapped().Remove(delegate);
  }
}

}  // namespace

void PopupPermissionEvents::OnCreate() { BindButtons(true); }

void PopupPermissionEvents::OnDestroy() { BindButtons(false); }

void PopupPermissionEvents::BindButtons(bool bind) {
  Bind<&PopupPermissionEvents::OnNoButtonTapped>(NoButton, this, bind);
  Bind<&PopupPermissionEvents::OnNotNowButtonTapped>(NotNowButton, this, bind);
  Bind<&PopupPermissionEvents::OnYesButtonTapped>(YesButton, this, bind);
}

void PopupPermissionEvents::PopupResponse(NotificationPermission permission) {
  if (_closeIn >= 0) return;
  Morvane::Library::JSignal::JSignall<NotificationPermissionChangedSignal>::Fire(
      NotificationPermissionChangedSignal{permission});
  _closeIn = CloseDelay;
}

void PopupPermissionEvents::OnUpdate() {
  if (_closeIn < 0) return;
  _closeIn -= host::Engine::Current().Time().DeltaTime();
  if (_closeIn > 0) return;
  _closeIn = -1;
  Juliet::GoBack();
}

void PopupExitEvents::OnNoButton() { Juliet::GoBack(); }

void PopupExitEvents::OnYesButton() {
  Juliet::GoBack();
  if (host::Engine* engine = host::Engine::TryCurrent()) engine->Quit();
}
