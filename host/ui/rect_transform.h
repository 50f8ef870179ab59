#pragma once

#include <array>

#include "host/math/rect.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"

namespace host {

// A rectangle laid out in its parent's rectangle. The anchors are fractions of the
// parent's rectangle (equal anchors pin a point, different anchors stretch); the pivot
// is the fraction of this rectangle that the object's position stands for; the anchored
// position is the pivot's offset from the anchor point, the size delta what the size
// adds to the anchors' span. A parent without a rectangle counts as a point at its
// origin.
//
// The object's Transform stays the one truth for where things are: this component writes
// the local x and y it implies, and a move made on the Transform directly (a tween, a
// reparenting) shows up as a change of the anchored position.
class RectTransform : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMin(Vec2 anchor) { SetAnchors(anchor, anchorMax_); }
  void SetAnchorMax(Vec2 anchor) { SetAnchors(anchorMin_, anchor); }
  void SetAnchors(Vec2 min, Vec2 max);
  Vec2 Pivot() const { return pivot_; }
  // Keeps the anchored position, so the rectangle moves around the pivot.
  void SetPivot(Vec2 pivot);
  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  Vec2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vec2 sizeDelta);

  // The rectangle in the object's own space, where the pivot is the origin.
  Rect GetRect() const;
  float Width() const { return GetRect().width; }
  float Height() const { return GetRect().height; }
  // Sizes that keep the anchors as they are, adjusting the size delta.
  void SetWidth(float width);
  void SetHeight(float height);
  void SetSize(Vec2 size);

  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec3, 4> WorldCorners() const;
  // The smallest world-axis rectangle holding the corners.
  Rect WorldRect() const;
  bool ContainsWorldPoint(Vec3 world) const;

  RectTransform* ParentRect() const;

 protected:
  void OnCreate() override;

 private:
  Rect ParentRectangle() const;
  Vec2 AnchorReference() const;
  // Takes up a move made on the Transform since this component last wrote it.
  void AdoptTransformMove() const;
  void WriteTransform();
  // Re-lays out this rectangle and everything below it after a change above or here.
  void Relayout();

  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 sizeDelta_{100.0f, 100.0f};
  mutable Vec2 anchoredPosition_{};
  mutable Vec2 written_{};  // the local x and y last written to the Transform
};

}  // namespace host
