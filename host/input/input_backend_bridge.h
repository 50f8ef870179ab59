#pragma once

#include <functional>

#include "host/backend/backend_events.h"
#include "host/input/input.h"

namespace host {

// Connects the window's events to an engine's input: fingers, the back key and the
// mouse's pointer, buttons and wheel go to the injector with their positions turned from
// canvas pixels (top-left, y down) into screen points; quitting and focus go to the
// callbacks the executable gives.
class InputBackendBridge : public BackendEvents {
 public:
  explicit InputBackendBridge(Input& input, std::function<void()> onQuit = {},
                              std::function<void(bool)> onFocusChanged = {});

  void OnTouch(int fingerId, TouchPhase phase, Vec2 canvasPosition) override;
  void OnBackKey() override { input_.Injector().PressBack(); }
  void OnQuit() override;
  void OnFocusChanged(bool focused) override;
  void OnPointerMoved(Vec2 canvasPosition) override;
  void OnMouseButton(int button, bool down) override;
  void OnWheel(Vec2 notches) override { input_.Injector().Scroll(notches); }

 private:
  Input& input_;
  std::function<void()> onQuit_;
  std::function<void(bool)> onFocusChanged_;
};

}  // namespace host
