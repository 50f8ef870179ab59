#pragma once

#include "host/math/vec2.h"

namespace host {

// A finger as the UI sees it. Positions are screen points (pixels from the bottom-left,
// y up).
struct PointerEvent {
  int fingerId = 0;
  Vec2 position;
  Vec2 pressPosition;  // where the finger went down
  Vec2 delta;          // movement since the previous event of this finger
};

// Implemented by components that take presses. The dispatcher picks the nearest one at
// or above the top-most raycast target under the finger; it gets OnPointerDown, then
// OnPointerUp when the finger lifts, and OnPointerClick when it lifts over the same
// handler without having started a drag.
class UIPressHandler {
 public:
  virtual ~UIPressHandler() = default;
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}
};

// Implemented by components that can be dragged (scroll views). The nearest one at or
// above the touched graphic starts a drag once the finger has moved far enough; a drag
// cancels the click of the press.
class UIDragHandler {
 public:
  virtual ~UIDragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
  virtual void OnDrag(const PointerEvent& /*event*/) {}
  virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace host
