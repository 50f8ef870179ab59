/*
 * Derives size and local position from the parent's rectangle, the anchors, the pivot, the size
 * delta and the anchored position. Rectangles are computed on demand up the chain of parents and
 * not cached, while positions are pushed down the tree by Relayout. The value in written_ links
 * both directions: a Transform that differs from it was moved from outside, and that move must be
 * adopted before the next write, or the write would undo it.
 */
#include "host/ui/rect_transform.h"

#include <algorithm>

#include "host/scene/scene_object.h"

namespace host {

// Starts from where the object already is: at (30, -20), with centred anchors under a parent with
// a centred pivot, the anchored position becomes (30, -20).
void RectTransform::OnCreate() {
  const Vec3 local = GetTransform().LocalPosition();
  written_ = {local.x, local.y};
  anchoredPosition_ = written_ - AnchorReference();
}

RectTransform* RectTransform::ParentRect() const {
  SceneObject* parent = Object().Parent();
  return parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectangle() const {
  const RectTransform* parent = ParentRect();
  return parent != nullptr ? parent->GetRect() : Rect{};
}

// With a parent 400 wide, anchors from 0 to 1 and a size delta of -20, the width is 380, and a
// pivot of 0.5 puts the left edge at -190.
Rect RectTransform::GetRect() const {
  const Vec2 parentSize = ParentRectangle().Size();
  const Vec2 size = Vec2::Scale(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The pivot picks the point between the anchors: 0.2 and 0.6 with pivot 0.5 give 0.4, which in a
// parent spanning -200 to 200 is -40.
Vec2 RectTransform::AnchorReference() const {
  const Rect parent = ParentRectangle();
  const Vec2 anchor = anchorMin_ + Vec2::Scale(anchorMax_ - anchorMin_, pivot_);
  return parent.Min() + Vec2::Scale(parent.Size(), anchor);
}

void RectTransform::AdoptTransformMove() const {
  const Vec3 local = GetTransform().LocalPosition();
  if (local.x != written_.x || local.y != written_.y) {
    // If 40 was written and a tween has since set 55, the anchored position grows by 15.
    anchoredPosition_ += Vec2{local.x, local.y} - written_;
    written_ = {local.x, local.y};
  }
}

void RectTransform::WriteTransform() {
  const Vec2 position = AnchorReference() + anchoredPosition_;
  Transform& transform = GetTransform();
  transform.SetLocalPosition({position.x, position.y, transform.LocalPosition().z});
  written_ = position;
}

void RectTransform::Relayout() {
  AdoptTransformMove();
  WriteTransform();
  SceneObject& object = Object();
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    // The descent stops at a child without a RectTransform; rectangles below it see no parent
    // rectangle and do not depend on this one.
    if (auto* child = object.Child(i).GetComponent<RectTransform>()) child->Relayout();
  }
}

Vec2 RectTransform::AnchoredPosition() const {
  AdoptTransformMove();
  return anchoredPosition_;
}

// Children need no new layout: they are placed in this rectangle's own space, which a move leaves
// unchanged.
void RectTransform::SetAnchoredPosition(Vec2 position) {
  AdoptTransformMove();
  anchoredPosition_ = position;
  WriteTransform();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  AdoptTransformMove();
  anchorMin_ = min;
  anchorMax_ = max;
  Relayout();
}

void RectTransform::SetPivot(Vec2 pivot) {
  AdoptTransformMove();
  pivot_ = pivot;
  Relayout();
}

void RectTransform::SetSizeDelta(Vec2 sizeDelta) {
  AdoptTransformMove();
  sizeDelta_ = sizeDelta;
  Relayout();
}

// Solves GetRect for the size delta: a width of 300 under a 400 wide parent with anchors 0 to 1
// needs -100.
void RectTransform::SetWidth(float width) {
  const float span = ParentRectangle().width * (anchorMax_.x - anchorMin_.x);
  SetSizeDelta({width - span, sizeDelta_.y});
}

void RectTransform::SetHeight(float height) {
  const float span = ParentRectangle().height * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta({sizeDelta_.x, height - span});
}

void RectTransform::SetSize(Vec2 size) {
  const Vec2 span = Vec2::Scale(ParentRectangle().Size(), anchorMax_ - anchorMin_);
  SetSizeDelta(size - span);
}

std::array<Vec3, 4> RectTransform::WorldCorners() const {
  const Rect r = GetRect();
  const Transform& transform = GetTransform();
  return {transform.TransformPoint({r.XMin(), r.YMin(), 0.0f}), transform.TransformPoint({r.XMin(), r.YMax(), 0.0f}),
          transform.TransformPoint({r.XMax(), r.YMax(), 0.0f}), transform.TransformPoint({r.XMax(), r.YMin(), 0.0f})};
}

// A turned rectangle gets a larger box: a square of 100 at 45 degrees spans about 141 each way.
Rect RectTransform::WorldRect() const {
  const auto corners = WorldCorners();
  Vec2 min{corners[0].x, corners[0].y};
  Vec2 max = min;
  for (const Vec3& corner : corners) {
    min = Vec2::Min(min, {corner.x, corner.y});
    max = Vec2::Max(max, {corner.x, corner.y});
  }
  return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

bool RectTransform::ContainsWorldPoint(Vec3 world) const {
  // A rect scaled away to nothing (a hidden screen shrunk to zero) covers no point; the
  // inverse transform would otherwise fold every point onto its centre.
  const Rect onScreen = WorldRect();
  if (onScreen.width <= 0.0f || onScreen.height <= 0.0f) return false;
  // Tested in the rectangle's own space, so a rotated one is hit by its true shape and not by its
  // world box.
  const Vec3 local = GetTransform().InverseTransformPoint(world);
  const Rect r = GetRect();
  // Closed on every side, so a tap on a button's very edge still counts.
  return local.x >= r.XMin() && local.x <= r.XMax() && local.y >= r.YMin() && local.y <= r.YMax();
}

}  // namespace host
