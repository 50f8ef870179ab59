#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "host/errors/exceptions.h"
#include "lib/extras/helpers/text_form.h"
#include "lib/extras/pools/pool.h"

namespace Framework::Core {

// Makes an object of any type; the caller checks whether it is the type it pools.
using CreateNewObjectDelegate = std::function<std::any()>;

// Named managers of numbered contexts, each context a table of named pools. Tables and
// the pools in them are recycled, so objects pooled while one context lived serve the
// next context that takes the same table over. Single-threaded.
class PoolContextManager {
 public:
  using PoolTable = std::map<std::string, std::shared_ptr<IPool>>;

  static std::shared_ptr<PoolContextManager> CurrentContextManager();

  static void ActivateContextManager(const std::string& name);

  static void DeactivateContextManager(const std::string& name);

  static std::shared_ptr<PoolContextManager> GetContextManager(const std::string& name);

  static bool HasCurrentActiveContext();

  template <class T>
  static std::shared_ptr<T> GetObject(const std::string& poolName, const CreateNewObjectDelegate& del) {
    if (!HasCurrentActiveContext()) return Made<T>(del);
    PoolContextManager& manager = *CurrentSlot();
    if (std::shared_ptr<T> pooled = manager.GetObject<T>(poolName)) return pooled;
    std::shared_ptr<T> made = Made<T>(del);
    if (!made) return nullptr;
    // A member in use: it joins the pool as free and is taken straight back out, so it
    // becomes free only when it is returned. An active manager whose current context has
    // no table cannot pool it and says so, as AddObject does.
    manager.AddObject<T>(poolName, made);
    manager.PoolFor<T>(poolName).GetFreeItem();
    return made;
  }

  template <class T>
  static bool FreeObject(const std::string& poolName, const std::shared_ptr<T>& obj) {
    if (!HasCurrentActiveContext()) return false;
    CurrentSlot()->FlagObjectFree<T>(poolName, obj);
    return true;
  }

  bool IsActive() const { return isActive_; }
  int32_t CurrentContext() const { return currentContext_; }

  void ActivateContext(int32_t contextId);

  void DeactivateContext();

  void ReleaseContext(int32_t contextId);

  template <class T>
  std::shared_ptr<T> GetObject(const std::string& poolName) {
    PoolTable* table = CurrentTable();
    if (table == nullptr) return nullptr;
    const auto found = table->find(poolName);
    if (found == table->end()) return nullptr;
    auto* pool = dynamic_cast<Pool<T>*>(found->second.get());
    return pool == nullptr ? nullptr : pool->GetFreeItem();
  }

  template <class T>
  void AddObject(const std::string& poolName, const std::shared_ptr<T>& obj) {
    if (CurrentTable() == nullptr) throw NoContext(obj);
    PoolFor<T>(poolName).AddItem(obj);
  }

  template <class T>
  void FlagObjectFree(const std::string& poolName, const std::shared_ptr<T>& obj) {
    PoolTable* table = CurrentTable();
    if (table == nullptr) throw NoContext(obj);
    const auto found = table->find(poolName);
    auto* pool = found == table->end() ? nullptr : dynamic_cast<Pool<T>*>(found->second.get());
    if (pool == nullptr) {
      throw System::InvalidOperationException("Pool item " + Helpers::TextForm(obj) +
                                              ", is not associated to pool " + poolName);
    }
    pool->FlagFreeItem(obj);
  }

 private:
  struct Shared;
  static Shared& State();
  static std::shared_ptr<PoolContextManager>& CurrentSlot();
  // The spare pools of one pool type, made on first need.
  static Pool<IPool>& Spares(std::type_index poolType);

  friend struct Shared;
  PoolContextManager() = default;

  template <class T>
  static std::shared_ptr<T> Made(const CreateNewObjectDelegate& del) {
    if (!del) return nullptr;
    std::any made = del();
    if (auto* typed = std::any_cast<std::shared_ptr<T>>(&made)) return *typed;
    return nullptr;
  }

  template <class T>
  static System::InvalidOperationException NoContext(const std::shared_ptr<T>& obj) {
    return System::InvalidOperationException("Failed to pool item " + Helpers::TextForm(obj) +
                                             ", no current context");
  }

  PoolTable* CurrentTable();

  template <class T>
  Pool<T>& PoolFor(const std::string& poolName) {
    PoolTable& table = *CurrentTable();
    const auto found = table.find(poolName);
    if (found != table.end()) {
      if (auto* pool = dynamic_cast<Pool<T>*>(found->second.get())) return *pool;
      // A pool of another item type under this name is recycled, not dropped.
      ReleasePool(found->second);
    }
    Pool<IPool>& spares = Spares(std::type_index(typeid(Pool<T>)));
    std::shared_ptr<IPool> pool = spares.GetFreeItem();
    if (!pool) {
      spares.AddItem(std::make_shared<Pool<T>>(0, PoolMode::Manual));
      pool = spares.GetFreeItem();
    }
    auto& slot = table[poolName];
    slot = std::move(pool);
    return static_cast<Pool<T>&>(*slot);
  }

  static void ReleasePool(const std::shared_ptr<IPool>& pool);

  void Reset();

  std::vector<PoolTable> availableContext_;
  std::map<int32_t, PoolTable> contexts_;
  int32_t currentContext_ = -1;
  bool isActive_ = false;
};

}  // namespace Framework::Core
