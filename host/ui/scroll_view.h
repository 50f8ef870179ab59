#pragma once

#include "host/math/rect.h"
#include "host/math/vec2.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/ui/pointer_handlers.h"
#include "host/util/event.h"

namespace host {

class RectTransform;

// Lets a finger drag a content rectangle inside a viewport, along the enabled axes, and
// lets it glide on with the speed it was let go at, slowing by the deceleration rate (the
// part of the speed left after one second). The content never leaves the viewport
// uncovered: it stays within the viewport's edges, and content smaller than the viewport
// sits at its top-left. Works in unscaled time, so a paused game still scrolls.
class ScrollView : public Component, public UIDragHandler {
 public:
  RectTransform* Content() const { return content_.Get(); }
  void SetContent(RectTransform* content) { content_ = content; }
  // The viewport defaults to this object's own rectangle.
  RectTransform* Viewport() const;
  void SetViewport(RectTransform* viewport) { viewport_ = viewport; }

  bool Horizontal() const { return horizontal_; }
  void SetHorizontal(bool enabled) { horizontal_ = enabled; }
  bool Vertical() const { return vertical_; }
  void SetVertical(bool enabled) { vertical_ = enabled; }
  bool Inertia() const { return inertia_; }
  void SetInertia(bool inertia) { inertia_ = inertia; }
  float DecelerationRate() const { return decelerationRate_; }
  void SetDecelerationRate(float rate) { decelerationRate_ = rate; }

  // The content's anchored position.
  Vec2 ContentPosition() const;
  void SetContentPosition(Vec2 position);
  // 0 to 1 along each axis: 0 shows the left / bottom end, 1 the right / top end.
  Vec2 NormalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  Vec2 Velocity() const { return velocity_; }
  void SetVelocity(Vec2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  bool IsDragging() const { return dragging_; }

  // Raised with the normalised position whenever the content moved during a frame.
  Event<Vec2>& OnValueChanged() { return onValueChanged_; }

  void OnBeginDrag(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;
  void OnEndDrag(const PointerEvent& event) override;

 protected:
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  struct Bounds {
    Rect view;
    Rect content;
  };
  // Both rectangles in the space of the content's parent; false without content.
  bool MeasureBounds(Bounds& out) const;
  // How far the content must move to cover the viewport properly.
  Vec2 ClampOffset() const;
  Vec2 LocalPointerPosition(Vec2 screenPoint) const;
  void MoveContentTo(Vec2 position);

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = false;
  bool vertical_ = true;
  bool inertia_ = true;
  float decelerationRate_ = 0.135f;
  Vec2 velocity_{};
  bool dragging_ = false;
  Vec2 dragStartPointer_{};
  Vec2 dragStartContent_{};
  Vec2 previousPosition_{};
  bool hasPrevious_ = false;
  Event<Vec2> onValueChanged_;
};

}  // namespace host
