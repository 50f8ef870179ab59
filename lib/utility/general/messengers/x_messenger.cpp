/*
 * Holds the shared state and the signature checks behind the messenger templates. Adding runs
 * OnListenerAdding before the new list is stored; removing runs OnListenerRemoving before the
 * change and OnListenerRemoved after it. Broadcasts find their list through a one-name cache,
 * while a depth counter and a store of replaced lists keep that list alive during the walk. None
 * of this state is locked.
 */
#include "lib/utility/general/messengers/x_messenger.h"

#include <fmt/format.h>

namespace Kovra::Utils::XMessenger {

XMessengerMode XMessengerInternal::DEFAULT_MODE = XMessengerMode::REQUIRE_LISTENER;

XMessengerInternal::EventTable& XMessengerInternal::Table() {
  static EventTable table;
  return table;
}

namespace {
// The slot points at the table's entry, not at the list, so replacing a list leaves it correct.
// Rehashing doesn't move unordered_map elements either. A valid record with a null slot is a
// remembered miss.
struct LastLookup {
  std::string name;
  const XMessengerInternal::ListPtr* slot = nullptr;
  bool valid = false;
};
LastLookup& Last() {
  static LastLookup last;
  return last;
}
}  // namespace

const XMessengerInternal::ListPtr* XMessengerInternal::Lookup(std::string_view eventType) {
  LastLookup& last = Last();
  if (last.valid && last.name == eventType) return last.slot;
  auto& table = Table();
  const auto it = table.find(eventType);
  last.name.assign(eventType);
  last.slot = it == table.end() ? nullptr : &it->second;
  last.valid = true;
  return last.slot;
}

// Needed after each insertion, or a remembered miss would hide the new entry, and after each
// erasure, or the slot would dangle.
void XMessengerInternal::TableChanged() { Last().valid = false; }

// Counts nested broadcasts. When a listener broadcasts in turn, depth goes 1, 2, 1, and replaced
// lists are released only at 0.
int& XMessengerInternal::Depth() {
  static int depth = 0;
  return depth;
}

std::vector<XMessengerInternal::ListPtr>& XMessengerInternal::Retired() {
  static std::vector<ListPtr> retired;
  return retired;
}

void XMessengerInternal::OnListenerAdding(std::string_view eventType, std::type_index kind,
                                          const std::string& kindName) {
  auto& table = Table();
  auto it = table.find(eventType);
  if (it == table.end()) {
    // The null entry goes in first because AddListener dereferences the result of its own find
    // without a check.
    table.emplace(std::string(eventType), nullptr);
    TableChanged();
    return;
  }
  // A null entry has no kind yet, so a listener of any signature is accepted.
  if (it->second && it->second->kind != kind) {
    throw ListenerException(fmt::format(
        "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type {1} "
        "and listener being added has type {2}",
        eventType, it->second->kindName, kindName));
  }
}

// Once all three checks pass, RemoveListener may dereference the slot and cast its list
// statically. A throw leaves the table unchanged.
void XMessengerInternal::OnListenerRemoving(std::string_view eventType, std::type_index kind,
                                            const std::string& kindName) {
  auto& table = Table();
  auto it = table.find(eventType);
  if (it == table.end()) {
    throw ListenerException(fmt::format(
        "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.", eventType));
  }
  if (!it->second) {
    throw ListenerException(fmt::format(
        "Attempting to remove listener with for event type {0} but current listener is null.", eventType));
  }
  if (it->second->kind != kind) {
    throw ListenerException(fmt::format(
        "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have type "
        "{1} and listener being removed has type {2}",
        eventType, it->second->kindName, kindName));
  }
}

void XMessengerInternal::OnListenerRemoved(std::string_view eventType) {
  auto& table = Table();
  auto it = table.find(eventType);
  // The slot is null here once the last listener is gone. Erasing the entry frees the name for
  // another signature.
  if (it != table.end() && !it->second) {
    table.erase(it);
    TableChanged();
  }
}

void XMessengerInternal::OnBroadcasting(std::string_view eventType, XMessengerMode mode) {
  if (mode == XMessengerMode::REQUIRE_LISTENER && !HasEntry(eventType)) {
    throw BroadcastException(fmt::format("Broadcasting message {0} but no listener found.", eventType));
  }
}

XMessengerInternal::BroadcastException XMessengerInternal::CreateBroadcastSignatureException(
    std::string_view eventType) {
  return BroadcastException(fmt::format(
      "Broadcasting message {0} but listeners have a different signature than the broadcaster.", eventType));
}

}  // namespace Kovra::Utils::XMessenger
