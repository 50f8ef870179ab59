/*
 * Issues and recycles the table slots behind tracked objects' handles: construction takes a slot,
 * and retirement or destruction returns it under a new generation.
 */
#include "host/scene/life.h"

#include <stdexcept>

namespace host {
namespace {

LifeHandle Acquire(Tracked* object) {
  life_detail::LifeTable& table = life_detail::table.Get();
  if (table.slots.empty()) {
    table.slots.reserve(life_detail::kMaxLiveObjects);
    table.slots.emplace_back();
  }
  uint32_t index = table.firstFree;
  if (index != 0) {
    table.firstFree = table.slots[index].nextFree;
  } else {
    // Growing past the reserved room would move every slot under the delegates.
    if (table.slots.size() == life_detail::kMaxLiveObjects) throw std::length_error("too many tracked objects alive at once");
    index = static_cast<uint32_t>(table.slots.size());
    table.slots.emplace_back();
  }
  table.slots[index].object = object;
  return LifeHandle{index, table.slots[index].generation};
}

void Release(LifeHandle handle) {
  life_detail::LifeTable& table = life_detail::table.Get();
  life_detail::Slot& slot = table.slots[handle.index];
  slot.object = nullptr;
  // A handle issued with generation 1 stops matching once this becomes 2, even after the slot is
  // reused.
  ++slot.generation;
  slot.nextFree = table.firstFree;
  table.firstFree = handle.index;
}

}  // namespace

Tracked::Tracked() : life_(Acquire(this)) {}

Tracked::~Tracked() { RetireLife(); }

void Tracked::RetireLife() {
  // The destructor calls this again after an early retirement; a second release would put the slot
  // on the free list twice.
  if (retired_) return;
  retired_ = true;
  Release(life_);
}

}  // namespace host
