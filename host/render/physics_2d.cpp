#include "host/render/physics_2d.h"

#include <algorithm>

#include "host/render/scene_walk.h"
#include "host/scene/scene_object.h"

namespace host {

Physics2D::Physics2D(Engine& engine) : engine_(engine) {
  // Room for a busy scene's colliders and contacts up front, so the per-frame check does
  // not grow its lists in the middle of play.
  colliders_.reserve(kReservedColliders);
  contacts_.reserve(kReservedColliders);
  current_.reserve(kReservedColliders);
  changes_.reserve(kReservedColliders);
  engine_.AddService(FramePhase::Input, *this);
}

Physics2D::~Physics2D() { engine_.RemoveService(*this); }

void Physics2D::Tick(FramePhase phase) {
  if (phase == FramePhase::Input) CheckContacts();
}

Physics2D::Contact Physics2D::Ordered(const BoxCollider2D& a, const BoxCollider2D& b) {
  const LifeHandle x = a.Life();
  const LifeHandle y = b.Life();
  return x.index < y.index ? Contact{x, y} : Contact{y, x};
}

bool Physics2D::Before(const Contact& x, const Contact& y) {
  if (x.a.index != y.a.index) return x.a.index < y.a.index;
  if (x.a.generation != y.a.generation) return x.a.generation < y.a.generation;
  if (x.b.index != y.b.index) return x.b.index < y.b.index;
  return x.b.generation < y.b.generation;
}

bool Physics2D::InContact(const BoxCollider2D& a, const BoxCollider2D& b) const {
  return std::binary_search(contacts_.begin(), contacts_.end(), Ordered(a, b), Before);
}

void Physics2D::Tell(BoxCollider2D& self, BoxCollider2D& other, bool enter) {
  const LifeHandle selfLife = self.Life();
  const LifeHandle otherLife = other.Life();
  // A receiver may destroy either collider, or other receivers: the walk goes on after
  // the receiver it called, and tells no one more once either collider is gone.
  self.Object().ForEachComponent<TriggerReceiver2D>([&](TriggerReceiver2D& receiver) {
    if (!selfLife.Alive() || !otherLife.Alive()) return;
    if (enter) {
      receiver.OnTriggerEnter2D(other);
    } else {
      receiver.OnTriggerExit2D(other);
    }
  });
}

void Physics2D::CheckContacts() {
  // A copy of the roll: what the receivers do may switch colliders on and off. Nothing
  // moves until the receivers are told, so each box is worked out once, not once a pair.
  colliders_.clear();
  engine_.GetScene().ForEachEnrolled<BoxCollider2D>([this](BoxCollider2D& c) {
    if (InPlay(c)) colliders_.push_back({&c, c.WorldBounds(), c.IsTrigger()});
  });

  current_.clear();
  for (size_t i = 0; i < colliders_.size(); ++i) {
    for (size_t j = i + 1; j < colliders_.size(); ++j) {
      const Placed& a = colliders_[i];
      const Placed& b = colliders_[j];
      if ((a.trigger || b.trigger) && a.bounds.Overlaps(b.bounds)) current_.push_back(Ordered(*a.collider, *b.collider));
    }
  }
  std::sort(current_.begin(), current_.end(), Before);

  // Exits first, for contacts whose colliders both still take part; then enters.
  changes_.clear();
  std::set_difference(contacts_.begin(), contacts_.end(), current_.begin(), current_.end(),
                      std::back_inserter(changes_), Before);
  const size_t exits = changes_.size();
  std::set_difference(current_.begin(), current_.end(), contacts_.begin(), contacts_.end(),
                      std::back_inserter(changes_), Before);
  contacts_.swap(current_);

  auto live = [](LifeHandle handle) -> BoxCollider2D* {
    auto* collider = static_cast<BoxCollider2D*>(handle.Get());
    return collider != nullptr && collider->IsActiveAndEnabled() ? collider : nullptr;
  };
  for (size_t i = 0; i < changes_.size(); ++i) {
    BoxCollider2D* a = live(changes_[i].a);
    BoxCollider2D* b = live(changes_[i].b);
    if (a == nullptr || b == nullptr) continue;
    const bool enter = i >= exits;
    Tell(*a, *b, enter);
    // Read through the handles: the first side's receivers may have destroyed either.
    if (changes_[i].a.Alive() && changes_[i].b.Alive()) Tell(*b, *a, enter);
  }
}

}  // namespace host
