#pragma once

#include <cstdint>
#include <vector>

#include "host/util/everlasting.h"

namespace host {

class Tracked;

namespace life_detail {

struct Slot {
  Tracked* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

// All tracked objects live on the main thread, so the slot table needs no lock. It sits
// in the header, built at compile time, because every signal delivery asks it whether a
// listener is alive and a function-local static would add a guard check to each ask.
// Slot 0 is taken on first use and stays empty, so index 0 means none. The table never
// shrinks and is never destroyed, so every index it has issued stays in range for the
// whole run, destructors at exit included, and a look-up needs no bounds check. Its room
// is reserved once and never outgrown, so a slot never moves (see OwnerLife). The room is
// address space only until used; the pages are taken as slots are first handed out.
inline constexpr uint32_t kMaxLiveObjects = 1u << 24;

struct LifeTable {
  std::vector<Slot> slots;
  uint32_t firstFree = 0;
};

inline constinit Everlasting<LifeTable> table{};

}  // namespace life_detail

// A generation-checked reference to a Tracked object: reads as none once the object is
// gone, even when its memory has been reused. Trivially copyable and allocation-free.
struct LifeHandle {
  uint32_t index = 0;  // 0 is "no object"
  uint32_t generation = 0;

  // A slot's generation moves on when its object goes, so a matching generation alone
  // says the object is there.
  bool Alive() const { return index != 0 && TableSlot().generation == generation; }
  Tracked* Get() const {
    if (index == 0) return nullptr;
    const life_detail::Slot& slot = TableSlot();
    return slot.generation == generation ? slot.object : nullptr;
  }
  bool IsNone() const { return index == 0; }
  friend bool operator==(LifeHandle, LifeHandle) = default;

 private:
  // Only for an index other than 0, which the table issued.
  const life_detail::Slot& TableSlot() const { return life_detail::table.Get().slots.data()[index]; }
  friend class OwnerLife;
};

// The life of a listener's owner, asked on every delivery: one compare of the generation
// in the owner's slot, read where the slot lies, against the one it had. Made for no
// owner, it is alive for good, as an unowned listener is.
class OwnerLife {
 public:
  OwnerLife() = default;
  explicit OwnerLife(LifeHandle owner) {
    if (owner.IsNone()) return;
    generationAt_ = &owner.TableSlot().generation;
    generation_ = owner.generation;
  }

  bool Alive() const { return *generationAt_ == generation_; }

 private:
  static constexpr uint32_t kUnowned = 0;
  const uint32_t* generationAt_ = &kUnowned;
  uint32_t generation_ = kUnowned;
};

// Base of every object whose death others must be able to observe (scene objects,
// components, services with listeners). Not copyable: identity is the point.
class Tracked {
 public:
  Tracked();
  virtual ~Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;

  LifeHandle Life() const { return life_; }

 protected:
  // Makes every handle read as none from now on, before the destructors run, so that
  // code reached during tear-down never sees a half-destroyed object as alive.
  void RetireLife();

 private:
  LifeHandle life_;
  bool retired_ = false;
};

}  // namespace host
