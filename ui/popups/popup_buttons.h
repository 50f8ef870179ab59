/*
 * Declares two button components whose handlers drive the navigation; the exit one also subscribes
 * itself to its button's click for its lifetime.
 */
#pragma once

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/ui_button.h"

// Closes the statistics popup.
class StatsPanelExitButtonView : public host::Component {
 public:
  host::Ref<host::UIButton> myButton;

  void Handle();

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void _safeGrab();
};

// Opens the language popup.
class ChangeLanguageButton : public host::Component {
 public:
  void Handle();
};
