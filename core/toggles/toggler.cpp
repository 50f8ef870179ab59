/*
 * Keeps subscriber lists by switch id and delivers toggles through one shared queue. Toggle queues
 * a delivery for each subscriber of the id and then drains the queue, while subscribing and
 * unsubscribing only edit the lists.
 */
#include "core/toggles/toggler.h"

#include <unordered_map>
#include <vector>

#include "core/delivery/delivery_queue.h"
#include "core/delivery/listener_list.h"

namespace Morvane::Library::ToggleSystem {
namespace {

constexpr size_t DefaultCapacity = 20;

struct Tables {
  Tables() { ToggleTable.reserve(DefaultCapacity); }
  // An id stays only while it has subscribers.
  std::unordered_map<int32_t, std::vector<Toggler::ToggleMethod>> ToggleTable;
  DeliveryQueue<ToggleState> ToggleQueue{DefaultCapacity};
};

// Toggles always go through the queue, so nothing walks a subscriber list in place.
void NoWalk(std::vector<Toggler::ToggleMethod>&) {}

Tables& State() {
  static Tables tables;
  return tables;
}

}  // namespace

void Toggler::SubscribeToggle(int32_t idToggle, const ToggleMethod& toggleMethod) {
  // Leaving before the lookup matters: operator[] would create an empty list for the id.
  if (!toggleMethod) return;
  ListenerList::AddUnique(State().ToggleTable[idToggle], toggleMethod, NoWalk);
}

void Toggler::UnsubscribeToggle(int32_t idToggle, const ToggleMethod& toggleMethod) {
  auto& table = State().ToggleTable;
  auto it = table.find(idToggle);
  if (it == table.end()) return;
  ListenerList::RemoveEqual(it->second, toggleMethod, NoWalk);
  // Removing the last subscriber drops the id, which keeps the table's rule.
  if (it->second.empty()) table.erase(it);
}

void Toggler::Toggle(int32_t idToggle, ToggleState toggleState) {
  Tables& state = State();
  auto it = state.ToggleTable.find(idToggle);
  if (it != state.ToggleTable.end()) {
    for (const ToggleMethod& method : it->second) state.ToggleQueue.Enqueue(method, toggleState);
  }
  // Callbacks run only after the loop, so one that unsubscribes cannot invalidate the iterator in
  // use.
  state.ToggleQueue.Drain();
}

}  // namespace Morvane::Library::ToggleSystem
