/*
 * Gives out managers by name and, inside a manager, tables of pools by context number, and takes
 * both back for reuse. A caller activates a manager, then a context in it; until both are done the
 * static GetObject just calls its factory. Released tables wait in their own manager, while the
 * pools of a manager being reset go to spares that every manager draws on.
 */
#include "lib/extras/pools/pool_context_manager.h"

namespace Framework::Core {

struct PoolContextManager::Shared {
  // The constructor is private, so make_shared could not reach it; hence the bare new.
  Pool<PoolContextManager> managerPool{
      [] { return std::shared_ptr<PoolContextManager>(new PoolContextManager()); },
      [](const std::shared_ptr<PoolContextManager>& manager) { manager->Reset(); }, 2, PoolMode::Automatic};
  // Keyed by concrete pool type, so PoolFor can cast what a bucket hands back without a check.
  std::map<std::type_index, std::shared_ptr<Pool<IPool>>> poolsMap;
  std::map<std::string, std::shared_ptr<PoolContextManager>> managers;
  std::shared_ptr<PoolContextManager> current;
};

// Made on first use and kept for the whole run.
PoolContextManager::Shared& PoolContextManager::State() {
  static Shared state;
  return state;
}

std::shared_ptr<PoolContextManager>& PoolContextManager::CurrentSlot() { return State().current; }

Pool<IPool>& PoolContextManager::Spares(std::type_index poolType) {
  auto& spares = State().poolsMap[poolType];
  if (!spares) spares = std::make_shared<Pool<IPool>>(0, PoolMode::Manual);
  return *spares;
}

std::shared_ptr<PoolContextManager> PoolContextManager::CurrentContextManager() { return State().current; }

// A name already registered gets its old manager back, contexts and current id as they were.
void PoolContextManager::ActivateContextManager(const std::string& name) {
  auto& state = State();
  auto found = state.managers.find(name);
  if (found == state.managers.end()) {
    found = state.managers.emplace(name, state.managerPool.GetFreeItem()).first;
  }
  state.current = found->second;
}

void PoolContextManager::DeactivateContextManager(const std::string& name) {
  auto& state = State();
  const auto found = state.managers.find(name);
  if (found == state.managers.end()) return;
  // A copy, because found is invalid after the erase and the manager is still needed below.
  std::shared_ptr<PoolContextManager> manager = found->second;
  if (state.current == manager) state.current.reset();
  state.managers.erase(found);
  state.managerPool.FlagFreeItem(manager);
}

std::shared_ptr<PoolContextManager> PoolContextManager::GetContextManager(const std::string& name) {
  auto& state = State();
  const auto found = state.managers.find(name);
  return found == state.managers.end() ? nullptr : found->second;
}

bool PoolContextManager::HasCurrentActiveContext() {
  const auto& current = State().current;
  return current && current->IsActive();
}

void PoolContextManager::ActivateContext(int32_t contextId) {
  // A table already under this id is dropped, not released: releasing would reset the
  // objects its holders still use and hand them to the next caller.
  PoolTable table;
  if (!availableContext_.empty()) {
    // The last table released goes first: release 3, then activate 7, and 7 takes over 3's pools.
    table = std::move(availableContext_.back());
    availableContext_.pop_back();
  }
  contexts_[contextId] = std::move(table);
  currentContext_ = contextId;
  isActive_ = true;
}

void PoolContextManager::DeactivateContext() {
  currentContext_ = -1;
  isActive_ = false;
}

// The current id is left alone: once the current context is released, CurrentTable returns null
// while IsActive stays true, and AddObject throws until a context is activated again.
void PoolContextManager::ReleaseContext(int32_t contextId) {
  const auto found = contexts_.find(contextId);
  if (found == contexts_.end()) return;
  PoolTable table = std::move(found->second);
  contexts_.erase(found);
  for (auto& [name, pool] : table) pool->Reset();
  availableContext_.push_back(std::move(table));
}

PoolContextManager::PoolTable* PoolContextManager::CurrentTable() {
  if (currentContext_ == -1) return nullptr;
  const auto found = contexts_.find(currentContext_);
  return found == contexts_.end() ? nullptr : &found->second;
}

void PoolContextManager::ReleasePool(const std::shared_ptr<IPool>& pool) {
  // Objects handed out from the pool are their holders' now: never disposed under them.
  pool->Retire();
  auto& poolsMap = State().poolsMap;
  // typeid through a reference gives the object's real class, which is the key PoolFor used.
  const IPool& exact = *pool;
  const auto spares = poolsMap.find(std::type_index(typeid(exact)));
  if (spares != poolsMap.end()) spares->second->FlagFreeItem(pool);
}

// Pools go to the spares before the tables are cleared; after clearing they could not be reached
// for reuse.
void PoolContextManager::Reset() {
  for (PoolTable& table : availableContext_) {
    for (auto& [name, pool] : table) ReleasePool(pool);
  }
  for (auto& [id, table] : contexts_) {
    for (auto& [name, pool] : table) ReleasePool(pool);
  }
  availableContext_.clear();
  contexts_.clear();
  currentContext_ = -1;
  isActive_ = false;
}

}  // namespace Framework::Core
