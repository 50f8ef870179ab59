#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/pointer_handlers.h"
#include "host/ui/ui_order.h"

namespace host {

class Canvas;
class UIButton;
class UIGraphic;
struct Touch;

// Turns the frame's touches into UI events: a finger that goes down picks the top-most
// raycast target under it (over every canvas, in drawing order) and the press and drag
// handlers at or above it; a release over the same press handler, without a drag in
// between, is a click. Each finger is followed on its own. Switched off, it delivers
// nothing: touches are ignored, and presses and drags under way are ended without a click.
class InputDispatcher : public Component {
 public:
  static constexpr float kDragThreshold = 10.0f;  // screen pixels

  // The top-most raycast target at a screen point, nullptr when none.
  UIGraphic* Raycast(Vec2 screenPoint);

  // The screen point at the centre of a button's rectangle; nothing when the button is
  // not laid out on a canvas.
  static std::optional<Vec2> ScreenPointOf(const UIButton& button);
  // Taps the named button at its centre through the engine's input, as a finger would;
  // false when there is no such button on a canvas, or no input.
  bool TapButton(std::string_view name);

 protected:
  void OnUpdate() override;
  void OnDisable() override;

 private:
  struct Pointer {
    int fingerId = 0;
    Ref<Component> press;
    Ref<Component> drag;
    Vec2 pressPosition;
    Vec2 last;
    bool dragging = false;
    bool clickable = true;
  };

  Pointer* FindPointer(int fingerId);
  void Begin(const Touch& touch);
  void Move(Pointer& pointer, const Touch& touch);
  void End(size_t index, const Touch& touch);
  // Ends a pointer's press and drag without a click.
  static void Release(const Pointer& pointer, const PointerEvent& event);

  std::vector<Pointer> pointers_;
  std::vector<Canvas*> canvases_;
  std::vector<UIEntry> entries_;
};

}  // namespace host
