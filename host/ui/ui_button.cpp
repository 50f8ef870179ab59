/*
 * Turns pointer events into the pressed state and OnClick; touches and direct calls share Click,
 * so both obey the same checks.
 */
#include "host/ui/ui_button.h"

#include "host/render/scene_walk.h"

namespace host {

bool UIButton::Click() {
  if (!IsActiveAndEnabled() || !interactable_) return false;
  onClick_.Raise();
  return true;
}

UIButton* UIButton::FindByName(const Scene& scene, std::string_view name) {
  UIButton* found = nullptr;
  VisitActiveObjects(scene, [&](SceneObject& object) {
    // Tested again here so that a later match cannot replace the first.
    if (found == nullptr && object.Name() == name) {
      ForEachActiveComponent<UIButton>(object, [&](UIButton& button) {
        if (found == nullptr) found = &button;
      });
    }
    return found == nullptr;
  });
  return found;
}

// A button that is not interactable never shows as pressed.
void UIButton::OnPointerDown(const PointerEvent&) { pressed_ = interactable_; }

void UIButton::OnPointerUp(const PointerEvent&) { pressed_ = false; }

void UIButton::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace host
