/*
 * Keeps at most one live object per type, as untyped pointers it does not own. PushErased
 * publishes an object and then serves the callbacks waiting for its type, while GetErased looks
 * one up and returns null with a warning if there is none. RegisterCallback answers at once when
 * the object is live and otherwise queues the callback for the next push.
 */
#include "core/keeper/keeper.h"

#include <utility>

#include "host/log/log.h"

namespace Morvane::Library::Keeper {
namespace {

constexpr size_t DEFAULT_SIZE = 10;

struct Published {
  void* object = nullptr;
  host::LifeHandle life;  // none for objects whose death cannot be observed

  // A dead object reads as null, so its entry counts as absent and a later push may replace it.
  void* Live() const { return life.IsNone() || life.Alive() ? object : nullptr; }
};

struct Waiting {
  std::function<void(void*)> callback;
  host::LifeHandle owner;
};

struct Tables {
  Tables() { GrabTable.reserve(DEFAULT_SIZE); }
  std::unordered_map<std::type_index, Published> GrabTable;
  std::unordered_map<std::type_index, std::vector<Waiting>> CallbackTable;
};

Tables& State() {
  // Built at the first call, so the tables exist even for a push made during static
  // initialisation.
  static Tables tables;
  return tables;
}

}  // namespace

void Keeper::PushErased(std::type_index type, void* element, host::LifeHandle life,
                        const std::string& name) {
  auto& grab = State().GrabTable;
  auto it = grab.find(type);
  if (it != grab.end() && it->second.Live() != nullptr) {
    host::Log::Warning("Type '" + name + "' already pushed");
    return;
  }
  // Stored before the dispatch, so a callback that asks for this type already finds the object.
  grab[type] = Published{element, life};
  DispatchCallbacks(element, type);
}

void* Keeper::GetErased(std::type_index type, const std::string& name) {
  auto& grab = State().GrabTable;
  auto it = grab.find(type);
  void* live = it != grab.end() ? it->second.Live() : nullptr;
  if (live == nullptr) host::Log::Warning("Type '" + name + "' not found, returning its defualt.");
  return live;
}

void Keeper::RegisterCallback(std::type_index type, ErasedCallback callback,
                              host::LifeHandle owner) {
  auto& grab = State().GrabTable;
  auto it = grab.find(type);
  if (it != grab.end()) {
    if (void* live = it->second.Live()) {
      callback(live);
      return;
    }
  }
  State().CallbackTable[type].push_back(Waiting{std::move(callback), owner});
}

void Keeper::DispatchCallbacks(void* grabbedInstance, std::type_index type) {
  auto& waitingTable = State().CallbackTable;
  auto it = waitingTable.find(type);
  if (it == waitingTable.end()) return;
  // Taken out first: a callback that asks for the same type again is served at once.
  std::vector<Waiting> waiting = std::move(it->second);
  waitingTable.erase(it);
  for (const Waiting& w : waiting) {
    // A callback whose owner died while waiting is dropped; one registered without an owner is
    // still called.
    if (!w.owner.IsNone() && !w.owner.Alive()) continue;
    w.callback(grabbedInstance);
  }
}

}  // namespace Morvane::Library::Keeper
