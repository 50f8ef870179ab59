#pragma once

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"

namespace Kovra::Examples::Tappel {

enum class ControllerActionType : int32_t { Up = 0, Down = 1, Left = 2, Right = 3, Action = 4, Back = 5 };
enum class RemoteAttitude : int32_t { PortraitUp = 0, LandscapeLeft = 1, LandscapeRight = 2 };

class InputManager;

// Takes touches and controller actions from the InputManager; every answer "not taken"
// unless a subclass says otherwise.
class InputReceiver : public host::Component {
 public:
  int32_t inputPriority = 0;

  void RegisterWithInputManager(int32_t setPriority = INT32_MIN);
  void DeregisterWithInputManager();

  virtual bool DragStart(host::Vec2) { return false; }
  virtual bool DragContinue(host::Vec2) { return false; }
  virtual bool DragEnd(host::Vec2, bool) { return false; }
  virtual bool Action(ControllerActionType, int32_t, float) { return false; }
  virtual bool Back(bool) { return false; }
  virtual bool PauseButton() { return false; }

 protected:
  host::Ref<InputManager> inputManager;
};

// Hands input to the registered receivers in priority order; the receiver that takes a
// drag start keeps the drag.
class InputManager : public host::Component {
 public:
  using ControllerActive = std::function<void(bool)>;
  struct ControllerInputActionSet {
    std::array<bool, 6> controllerInputActionDown{};
  };

  // lives as long as the manager: cleared in OnDestroy
  static inline InputManager* inst = nullptr;
  RemoteAttitude remoteAttitude = RemoteAttitude::PortraitUp;
  std::optional<bool> controllerInUse;
  host::Vec2 LastTouchPosition;

  InputReceiver* DragReceiver() const { return dragReceiver.Get(); }
  void DragReceiver(InputReceiver* receiver) { dragReceiver = receiver; }
  int RemotePlayerIndex() const { return 0; }
  bool InputEnabled() const { return _inputEnabled; }
  // Turning input off cancels a drag in progress; the receiver stays recorded.
  void InputEnabled(bool enabled);

  static int EngineGetJoystickCount();
  int GetControllersCount() const { return EngineGetJoystickCount(); }
  bool IsControllerInUse() const { return controllerInUse.value_or(false); }

  void Register(InputReceiver& receiver);
  void Deregister(InputReceiver& receiver);
  const std::vector<host::Ref<InputReceiver>>& Receivers() const { return receiverList; }

  ControllerInputActionSet& GetControllerInputActionSet(int32_t controllerIndex);
  bool IsControllerActionPressed(ControllerActionType action, int32_t controllerIndex);
  void SetControllerActionPressed(ControllerActionType action, int32_t controllerIndex, bool pressed);
  void CancelControllerAction(ControllerActionType action, int32_t controllerIndex);
  std::array<bool, 5>& GetJoystickActivations(int32_t controllerIndex);
  // An action beyond the five joystick flags reads as not activated and is not stored.
  bool IsJoystickActivated(ControllerActionType action, int32_t controllerIndex);
  void SetJoystickActivated(ControllerActionType action, int32_t controllerIndex, bool activated);
  int32_t GetFingerId(int32_t touchIndex) const;
  host::Vec2 ProcessDragPosition(host::Vec2 position);

  void DragStart(host::Vec2 position);
  void DragContinue(host::Vec2 position);
  void DragEnd(host::Vec2 position, bool cancelled);
  void Action(ControllerActionType type, int32_t controllerIndex, float value);
  void Back(bool exit);
  void PauseButton();

  std::unordered_map<int32_t, int32_t> touchFingers;

 protected:
  void OnCreate() override {
    if (inst == nullptr) inst = this;
  }
  void OnDestroy() override {
    if (inst == this) inst = nullptr;
  }

 private:
  // Walks the receivers by index so that one may (de)register others while it answers;
  // receivers destroyed meanwhile are skipped.
  template <class F>
  void UntilTaken(F&& ask) {
    for (size_t i = 0; i < receiverList.size(); ++i)
      if (InputReceiver* receiver = receiverList[i].Get(); receiver != nullptr && ask(*receiver)) return;
  }

  std::vector<host::Ref<InputReceiver>> receiverList;
  std::unordered_map<int32_t, std::array<bool, 5>> controllerJoystickActivations;
  host::Ref<InputReceiver> dragReceiver;
  std::unordered_map<int32_t, ControllerInputActionSet> controllerInputActionSets;
  bool _inputEnabled = true;
};

}  // namespace Kovra::Examples::Tappel
