#pragma once

#include <cstdint>
#include <vector>

#include "host/math/vec2.h"

namespace host {

// Queues what a finger, the back key or the mouse did, for delivery at the next frame's
// input phase. The back end feeds it from the window; tests and scripted runs call it
// directly. Positions are screen pixels from the bottom-left corner, y up.
class InputInjector {
 public:
  enum class Kind : uint8_t { Down, Move, Up, Cancel, Back };
  struct Event {
    Kind kind = Kind::Down;
    int fingerId = 0;
    Vec2 position;
  };

  void TouchDown(Vec2 screenPosition, int fingerId = 0) { Push({Kind::Down, fingerId, screenPosition}); }
  void TouchMove(Vec2 screenPosition, int fingerId = 0) { Push({Kind::Move, fingerId, screenPosition}); }
  void TouchUp(Vec2 screenPosition, int fingerId = 0) { Push({Kind::Up, fingerId, screenPosition}); }
  void TouchCancel(int fingerId = 0) { Push({Kind::Cancel, fingerId, {}}); }
  // A finger put down and lifted at one point: it begins at the next frame and ends at
  // the one after, so the game sees both halves of the tap.
  void Tap(Vec2 screenPosition, int fingerId = 0) {
    TouchDown(screenPosition, fingerId);
    TouchUp(screenPosition, fingerId);
  }
  void PressBack() { Push({Kind::Back, 0, {}}); }

  // The mouse as itself, apart from the finger its primary button also makes.
  enum class MouseButton : uint8_t { Primary = 0, Secondary = 1, Middle = 2 };
  static constexpr int kMouseButtons = 3;
  enum class PointerKind : uint8_t { Move, ButtonDown, ButtonUp, Scroll };
  struct PointerEvent {
    PointerKind kind = PointerKind::Move;
    MouseButton button = MouseButton::Primary;
    Vec2 value;  // the position of a move, the wheel's turn of a scroll
  };
  void PointerMove(Vec2 screenPosition) { pointerQueue_.push_back({PointerKind::Move, {}, screenPosition}); }
  void PressButton(MouseButton button) { pointerQueue_.push_back({PointerKind::ButtonDown, button, {}}); }
  void ReleaseButton(MouseButton button) { pointerQueue_.push_back({PointerKind::ButtonUp, button, {}}); }
  // Wheel notches: y up (away from the user), x right.
  void Scroll(Vec2 delta) { pointerQueue_.push_back({PointerKind::Scroll, {}, delta}); }

  size_t PendingCount() const { return queue_.size() + pointerQueue_.size(); }

 private:
  friend class Input;
  void Push(const Event& event) { queue_.push_back(event); }

  std::vector<Event> queue_;
  std::vector<PointerEvent> pointerQueue_;
};

}  // namespace host
