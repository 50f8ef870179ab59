#include "host/scene/life.h"

#include <vector>

namespace host {
namespace {

struct Slot {
  Tracked* object = nullptr;
  uint32_t generation = 1;
  uint32_t nextFree = 0;
};

// All tracked objects live on the main thread, so the slot table needs no lock.
struct LifeTable {
  std::vector<Slot> slots{Slot{}};  // slot 0 stays empty so index 0 means none
  uint32_t firstFree = 0;

  LifeHandle Acquire(Tracked* object) {
    uint32_t index = firstFree;
    if (index != 0) {
      firstFree = slots[index].nextFree;
    } else {
      index = static_cast<uint32_t>(slots.size());
      slots.emplace_back();
    }
    slots[index].object = object;
    return LifeHandle{index, slots[index].generation};
  }

  void Release(LifeHandle handle) {
    Slot& slot = slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    slot.nextFree = firstFree;
    firstFree = handle.index;
  }
};

LifeTable& Table() {
  static LifeTable table;
  return table;
}

}  // namespace

Tracked* LifeHandle::Get() const {
  if (index == 0) return nullptr;
  const LifeTable& table = Table();
  if (index >= table.slots.size()) return nullptr;
  const Slot& slot = table.slots[index];
  return slot.generation == generation ? slot.object : nullptr;
}

Tracked::Tracked() : life_(Table().Acquire(this)) {}

Tracked::~Tracked() { RetireLife(); }

void Tracked::RetireLife() {
  if (retired_) return;
  retired_ = true;
  Table().Release(life_);
}

}  // namespace host
