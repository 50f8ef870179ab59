/*
 * Keeps one process-wide nesting count and two lists of stores waiting to be saved. Each hold
 * raises the count, Defer queues a store, and the destructor that brings the count back to zero
 * saves whatever was queued. The lists hold bare pointers, so a queued store that is destroyed
 * early has to be taken out with Forget before that destructor runs.
 */
#include "host/store/store_hold.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/store/prefs.h"
#include "host/store/region_store.h"

namespace host {
namespace {

struct Held {
  int depth = 0;
  std::vector<RegionStore*> regions;
  std::vector<Prefs*> prefs;
};

Held& State() {
  static Held held;
  return held;
}

template <class Store>
void AddOnce(std::vector<Store*>& list, Store& store) {
  // Compared by address, so a store deferred three times in one hold is saved once, in the place
  // of its first request.
  if (std::find(list.begin(), list.end(), &store) == list.end()) list.push_back(&store);
}

}  // namespace

StoreHold::StoreHold() { ++State().depth; }

StoreHold::~StoreHold() {
  Held& held = State();
  if (--held.depth > 0) return;
  // Taken out first, so the lists start empty for the next hold whatever the commits do.
  std::vector<RegionStore*> regions = std::exchange(held.regions, {});
  std::vector<Prefs*> prefs = std::exchange(held.prefs, {});
  for (RegionStore* store : regions) store->Save();
  for (Prefs* store : prefs) store->Save();
}

bool StoreHold::Active() { return State().depth > 0; }

void StoreHold::Defer(Prefs& prefs) { AddOnce(State().prefs, prefs); }

void StoreHold::Defer(RegionStore& regions) { AddOnce(State().regions, regions); }

void StoreHold::Forget(const void* store) {
  Held& held = State();
  std::erase_if(held.regions, [store](const RegionStore* s) { return s == store; });
  std::erase_if(held.prefs, [store](const Prefs* s) { return s == store; });
}

}  // namespace host
