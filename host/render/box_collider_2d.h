#pragma once

#include "host/math/rect.h"
#include "host/math/vec2.h"
#include "host/scene/component.h"

namespace host {

class BoxCollider2D;

// Implemented by components that want to hear about trigger contacts of a collider on
// their object; every such component of the object is told.
class TriggerReceiver2D {
 public:
  virtual ~TriggerReceiver2D() = default;
  virtual void OnTriggerEnter2D(BoxCollider2D& /*other*/) {}
  virtual void OnTriggerExit2D(BoxCollider2D& /*other*/) {}
};

// An axis-aligned box in the world for trigger checks: centred on the object's position
// plus the offset (turned and scaled with the transform), sized by the size times the
// object's scale. Rotation does not turn the box. The layer is the object's layer.
class BoxCollider2D : public Component {
 public:
  // A live collider is on the scene's roll of colliders, where the contact check finds it.
  using RollKind = BoxCollider2D;

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 Offset() const { return offset_; }
  void SetOffset(Vec2 offset) { offset_ = offset; }
  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }
  int Layer() const;

  Rect WorldBounds() const;
  // Boxes that only touch along an edge do not overlap.
  bool Overlaps(const BoxCollider2D& other) const { return WorldBounds().Overlaps(other.WorldBounds()); }

 private:
  Vec2 size_{1.0f, 1.0f};
  Vec2 offset_{};
  bool isTrigger_ = false;
};

}  // namespace host
