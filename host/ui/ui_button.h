#pragma once

#include <string_view>

#include "host/scene/component.h"
#include "host/ui/pointer_handlers.h"
#include "host/util/event.h"

namespace host {

class Scene;

// A button: a press and release over it raise OnClick while it is interactable. It takes
// touches through the raycast target graphics on its object and below it. Buttons are
// found by their object's name, which is how scripted runs press them.
class UIButton : public Component, public UIPressHandler {
 public:
  Event<>& OnClick() { return onClick_; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool IsPressed() const { return pressed_; }

  // What a click does: raises OnClick when the button is live and interactable; true
  // when it did.
  bool Click();

  // The first button on an active object with this name, in scene order.
  static UIButton* FindByName(const Scene& scene, std::string_view name);

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;

 protected:
  void OnDisable() override { pressed_ = false; }

 private:
  Event<> onClick_;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace host
