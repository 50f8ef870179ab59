/*
 * Routes drags, controller actions, back and pause to registered receivers, lowest inputPriority
 * first, until one answers true. A drag differs: the receiver that accepts its start is remembered
 * in dragReceiver and gets the later moves and the end directly, without asking the others. Button
 * and joystick flags are kept per controller index, apart from this routing.
 */
#include "lib/utility/samples/input/input_manager.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "host/log/log.h"

namespace Kovra::Examples::Tappel {

void InputReceiver::RegisterWithInputManager(int32_t setPriority) {
  inputManager = InputManager::inst;
  // The manager sets inst in its OnCreate, so a receiver registering earlier ends up here and
  // stays unregistered, with its priority unchanged.
  if (inputManager == nullptr) {
    host::Log::Error("Unable to find InputManager Game Object");
    return;
  }
  // INT32_MIN means the caller gave no priority. The value must be set before Register, which
  // sorts by it; changing inputPriority later moves nothing until another registration sorts the
  // list again.
  if (setPriority != INT32_MIN) inputPriority = setPriority;
  inputManager->Register(*this);
}

void InputReceiver::DeregisterWithInputManager() {
  inputManager = InputManager::inst;
  if (inputManager != nullptr) inputManager->Deregister(*this);
}

void InputManager::InputEnabled(bool enabled) {
  _inputEnabled = enabled;
  // Calls the receiver directly rather than through the manager's DragEnd, so LastTouchPosition
  // keeps the last real position instead of becoming 0,0.
  if (!enabled)
    if (InputReceiver* receiver = dragReceiver.Get()) receiver->DragEnd(host::Vec2{0, 0}, true);
}

int InputManager::EngineGetJoystickCount() {
  if ((SDL_WasInit(SDL_INIT_JOYSTICK) & SDL_INIT_JOYSTICK) == 0) return 0;
  // SDL reports failure as a negative count, which becomes zero here.
  return std::max(SDL_NumJoysticks(), 0);
}

void InputManager::Register(InputReceiver& receiver) {
  receiverList.emplace_back(&receiver);
  // Stability keeps registration order among equals: priorities 5, 0, 5 become 0, then the first
  // 5, then the second. Receivers already destroyed sort to the end.
  std::stable_sort(receiverList.begin(), receiverList.end(),
                   [](const host::Ref<InputReceiver>& a, const host::Ref<InputReceiver>& b) {
                     const int32_t pa = a ? a->inputPriority : INT32_MAX;
                     const int32_t pb = b ? b->inputPriority : INT32_MAX;
                     return pa < pb;
                   });
}

void InputManager::Deregister(InputReceiver& receiver) {
  const auto it = std::find_if(receiverList.begin(), receiverList.end(),
                               [&](const host::Ref<InputReceiver>& entry) { return entry.Get() == &receiver; });
  // Removes one entry only, so a receiver registered twice must be deregistered twice.
  if (it != receiverList.end()) receiverList.erase(it);
}

InputManager::ControllerInputActionSet& InputManager::GetControllerInputActionSet(int32_t controllerIndex) {
  // An index not seen before gets a new set with every action up, so even a read can add an entry.
  return controllerInputActionSets[controllerIndex];
}

bool InputManager::IsControllerActionPressed(ControllerActionType action, int32_t controllerIndex) {
  // The array holds six flags, Up to Back; at() throws for a value outside them.
  return GetControllerInputActionSet(controllerIndex).controllerInputActionDown.at(static_cast<size_t>(action));
}

void InputManager::SetControllerActionPressed(ControllerActionType action, int32_t controllerIndex, bool pressed) {
  GetControllerInputActionSet(controllerIndex).controllerInputActionDown.at(static_cast<size_t>(action)) = pressed;
}

void InputManager::CancelControllerAction(ControllerActionType action, int32_t controllerIndex) {
  SetControllerActionPressed(action, controllerIndex, false);
}

std::array<bool, 5>& InputManager::GetJoystickActivations(int32_t controllerIndex) {
  return controllerJoystickActivations[controllerIndex];
}

bool InputManager::IsJoystickActivated(ControllerActionType action, int32_t controllerIndex) {
  const auto index = static_cast<size_t>(action);
  // Back is 5 and so has no joystick flag. A negative value turns into a huge size_t and fails the
  // same test.
  return index < 5 && GetJoystickActivations(controllerIndex)[index];
}

void InputManager::SetJoystickActivated(ControllerActionType action, int32_t controllerIndex, bool activated) {
  const auto index = static_cast<size_t>(action);
  if (index < 5) GetJoystickActivations(controllerIndex)[index] = activated;
}

int32_t InputManager::GetFingerId(int32_t touchIndex) const {
  const auto it = touchFingers.find(touchIndex);
  return it == touchFingers.end() ? -1 : it->second;
}

host::Vec2 InputManager::ProcessDragPosition(host::Vec2 position) {
  LastTouchPosition = position;
  return position;
}

void InputManager::DragStart(host::Vec2 position) {
  ProcessDragPosition(position);
  // Cleared before asking, so that a drag nobody takes does not go on to the previous drag's
  // receiver.
  dragReceiver = nullptr;
  UntilTaken([&](InputReceiver& receiver) {
    if (!receiver.DragStart(position)) return false;
    dragReceiver = &receiver;
    return true;
  });
}

void InputManager::DragContinue(host::Vec2 position) {
  ProcessDragPosition(position);
  if (InputReceiver* receiver = dragReceiver.Get()) receiver->DragContinue(position);
}

void InputManager::DragEnd(host::Vec2 position, bool cancelled) {
  ProcessDragPosition(position);
  // The receiver stays recorded after the end; the next DragStart replaces or clears it.
  if (InputReceiver* receiver = dragReceiver.Get()) receiver->DragEnd(position, cancelled);
}

void InputManager::Action(ControllerActionType type, int32_t controllerIndex, float value) {
  UntilTaken([&](InputReceiver& receiver) { return receiver.Action(type, controllerIndex, value); });
}

void InputManager::Back(bool exit) {
  UntilTaken([&](InputReceiver& receiver) { return receiver.Back(exit); });
}

void InputManager::PauseButton() {
  UntilTaken([](InputReceiver& receiver) { return receiver.PauseButton(); });
}

}  // namespace Kovra::Examples::Tappel
