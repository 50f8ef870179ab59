/*
 * Turns a button's interactable flag or an image's raycast flag on and off for the bridge
 * components.
 */
#include "navigation/units/bridges.h"

#include <string>

#include "host/log/log.h"
#include "host/scene/scene_object.h"

bool BridgeButton::Grab() {
  // Looks again when the reference is empty, so a switch can work before OnCreate has run or after
  // the button was replaced.
  if (myButton == nullptr) myButton = GetComponent<host::UIButton>();
  return myButton != nullptr;
}

void BridgeButton::EnableMe() {
  if (!Grab()) {
    host::Log::Warning("Trying to enable Bridge Button but it is null. GO name: " + Object().Name());
    return;
  }
  myButton->SetInteractable(true);
}

void BridgeButton::DisableMe() {
  if (!Grab()) {
    host::Log::Warning("Trying to disable Bridge Button but it is null. GO name " + Object().Name());
    return;
  }
  myButton->SetInteractable(false);
}

void BridgeImage::EnableMe() {
  if (myImage != nullptr) myImage->SetRaycastTarget(true);
}

void BridgeImage::DisableMe() {
  if (myImage != nullptr) myImage->SetRaycastTarget(false);
}
