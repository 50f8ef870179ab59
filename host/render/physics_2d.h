#pragma once

#include <vector>

#include "host/engine/engine.h"
#include "host/render/box_collider_2d.h"
#include "host/scene/life.h"

namespace host {

// Trigger contacts between 2D box colliders, checked once per frame in the input phase,
// before the frame's updates (so the contacts reflect where things ended up last frame).
// A pair counts when at least one of the two is a trigger and both are enabled on active
// objects; an overlap that starts tells both sides' objects OnTriggerEnter2D, one that
// ends tells them OnTriggerExit2D. A collider switched off, deactivated or destroyed
// leaves its contacts silently: pooling or parking an object is not "leaving" anything.
class Physics2D : public FrameService {
 public:
  explicit Physics2D(Engine& engine);
  ~Physics2D() override;
  Physics2D(const Physics2D&) = delete;
  Physics2D& operator=(const Physics2D&) = delete;

  void Tick(FramePhase phase) override;
  // The check itself; Tick runs it once per frame.
  void CheckContacts();
  size_t ContactCount() const { return contacts_.size(); }
  bool InContact(const BoxCollider2D& a, const BoxCollider2D& b) const;

 private:
  struct Contact {
    LifeHandle a;
    LifeHandle b;
    friend bool operator==(const Contact&, const Contact&) = default;
  };
  static Contact Ordered(const BoxCollider2D& a, const BoxCollider2D& b);
  static bool Before(const Contact& x, const Contact& y);
  static void Tell(BoxCollider2D& self, BoxCollider2D& other, bool enter);

  // A collider taking part in this frame's check, with where it is.
  struct Placed {
    BoxCollider2D* collider;
    Rect bounds;
    bool trigger;
  };

  Engine& engine_;
  static constexpr size_t kReservedColliders = 64;
  std::vector<Placed> colliders_;
  std::vector<Contact> contacts_;  // sorted
  std::vector<Contact> current_;
  std::vector<Contact> changes_;
};

}  // namespace host
