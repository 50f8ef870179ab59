/*
 * Polls the back key each frame and fires BackButtonPressed on the UI signals in the frame of a
 * press. Two toggles, subscribed at creation and dropped at destruction, gate it: one sets the
 * attivo flag that OnUpdate tests first, the other enables or disables the whole component.
 */
#include "ui/backkey/back_button_press_notifier.h"

#include "registry/pg_sig.h"
#include "core/toggles/id_toggles.h"
#include "core/toggles/toggler.h"
#include "host/input/input.h"

using Morvane::Library::ToggleSystem::Toggler;

void BackButtonPressNotifier::OnCreate() {
  Toggler::SubscribeToggle<&BackButtonPressNotifier::ToggleMe>(IDToggles::T99_ADNROID_BACK_BUTTON, this);
  Toggler::SubscribeToggle<&BackButtonPressNotifier::ToggleGenerale>(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL,
                                                                     this);
}

void BackButtonPressNotifier::OnDestroy() {
  Toggler::UnsubscribeToggle<&BackButtonPressNotifier::ToggleMe>(IDToggles::T99_ADNROID_BACK_BUTTON, this);
  Toggler::UnsubscribeToggle<&BackButtonPressNotifier::ToggleGenerale>(IDToggles::T99_ADNROID_BACK_BUTTON_GENERAL,
                                                                       this);
}

void BackButtonPressNotifier::OnUpdate() {
  if (!attivo) return;
  // TryCurrent can give null; that frame then passes without a report.
  const host::Input* input = host::Input::TryCurrent();
  if (input != nullptr && input->BackPressedThisFrame()) pgSIG::UI().BackButtonPressed.Fire();
}
