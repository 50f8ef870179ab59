/*
 * Connects the exit button's click to going back one step in the navigation, and lets the language
 * button add its popup.
 */
#include "ui/popups/popup_buttons.h"

#include "navigation/juliet.h"

void StatsPanelExitButtonView::_safeGrab() {
  if (!myButton) myButton = GetComponent<host::UIButton>();
}

void StatsPanelExitButtonView::OnCreate() {
  _safeGrab();
  if (myButton) myButton->OnClick().Add(host::Delegate<void()>::Bind<&StatsPanelExitButtonView::Handle>(this));
}

void StatsPanelExitButtonView::OnDestroy() {
  if (myButton) {
    // Binds the same method and object as OnCreate did, so the removal names the same handler.
    myButton->OnClick().Remove(host::Delegate<void()>::Bind<&StatsPanelExitButtonView::Handle>(this));
  }
}

void StatsPanelExitButtonView::Handle() {
  _safeGrab();
  Juliet::GoBack();
}

void ChangeLanguageButton::Handle() { Juliet::AddUnit(IDUI::Pop::Langs); }
