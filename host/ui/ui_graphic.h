#pragma once

#include "host/backend/draw_list.h"
#include "host/math/color.h"
#include "host/scene/component.h"

namespace host {

class RectTransform;
class UIView;

// Base of what a canvas draws: a colour over the object's RectTransform, and whether
// touches stop at it. Graphics draw in hierarchy order (children over parents, later
// siblings over earlier ones); the top-most raycast target under a finger takes the touch.
class UIGraphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float alpha) { color_.a = alpha; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The rectangle drawn into; nullptr when the object has none (then nothing is drawn).
  RectTransform* Rect() const;

  virtual void RenderUI(const UIView& view, DrawList& list) const = 0;

 protected:
  explicit UIGraphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}

 private:
  Color color_ = Color::White();
  bool raycastTarget_;
};

}  // namespace host
