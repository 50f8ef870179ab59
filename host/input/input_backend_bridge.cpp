/*
 * Each handler turns one window event into one call: touches, pointer moves and buttons join the
 * injector's queues to wait for the input phase, while quit and focus run their callbacks at once,
 * within the window's own call. The Input is held by reference, so it must outlive the bridge.
 */
#include "host/input/input_backend_bridge.h"

#include <utility>

#include "host/device/screen.h"

namespace host {

InputBackendBridge::InputBackendBridge(Input& input, std::function<void()> onQuit,
                                       std::function<void(bool)> onFocusChanged)
    : input_(input), onQuit_(std::move(onQuit)), onFocusChanged_(std::move(onFocusChanged)) {}

void InputBackendBridge::OnTouch(int fingerId, TouchPhase phase, Vec2 canvasPosition) {
  const Vec2 point = Screen::FromTopLeft(canvasPosition);
  InputInjector& injector = input_.Injector();
  switch (phase) {
    case TouchPhase::Began: injector.TouchDown(point, fingerId); break;
    case TouchPhase::Moved: injector.TouchMove(point, fingerId); break;
    case TouchPhase::Ended: injector.TouchUp(point, fingerId); break;
    case TouchPhase::Canceled: injector.TouchCancel(fingerId); break;
  }
}

void InputBackendBridge::OnPointerMoved(Vec2 canvasPosition) {
  input_.Injector().PointerMove(Screen::FromTopLeft(canvasPosition));
}

void InputBackendBridge::OnMouseButton(int button, bool down) {
  // The range is checked before the cast because MouseButton names just 0 to 2; button 3 is
  // dropped and queues nothing.
  if (button < 0 || button >= InputInjector::kMouseButtons) return;
  const auto which = static_cast<InputInjector::MouseButton>(button);
  if (down) {
    input_.Injector().PressButton(which);
  } else {
    input_.Injector().ReleaseButton(which);
  }
}

void InputBackendBridge::OnQuit() {
  // Calling an empty std::function throws, and the constructor's default is empty.
  if (onQuit_) onQuit_();
}

void InputBackendBridge::OnFocusChanged(bool focused) {
  if (onFocusChanged_) onFocusChanged_(focused);
}

}  // namespace host
