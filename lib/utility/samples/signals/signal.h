#pragma once

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

#include "host/util/delegate.h"

namespace Kovra::Examples::x3278 {

// Process-wide debug hooks shared by every signal. Callbacks reach the hooks type-erased:
// `callback` points at the signal's own callback type and is only meaningful to it.
class BaseSignal {
 public:
  using InstanceHook = std::function<void(BaseSignal&)>;
  using AddHook = std::function<void(BaseSignal&, const void* callback)>;
  using DispatchHook = std::function<void(BaseSignal&)>;

  static void SetDebugInstanceCreated(InstanceHook hook) { Store(instanceCreated_, std::move(hook)); }
  static void SetDebugPreAdd(AddHook hook) { Store(preAdd_, std::move(hook)); }
  static void SetDebugPreDispatch(DispatchHook hook) { Store(preDispatch_, std::move(hook)); }

  // Reports callbacks whose owner is gone through OnValidationFail before each dispatch.
  static void EnableLeakValidationLogging();
  // Checks each add against the callbacks already registered.
  static void EnableMultiAddValidationLogging();

  virtual ~BaseSignal() = default;
  BaseSignal(const BaseSignal&) = delete;
  BaseSignal& operator=(const BaseSignal&) = delete;

  virtual size_t InvocationCount() const = 0;
  virtual bool ContainsErased(const void* callback) const = 0;
  void LogValidationFailures() { ValidateErased(); }

 protected:
  BaseSignal();
  void OnPreAdd(const void* callback);
  void OnPreDispatched();
  virtual void ValidateErased() = 0;

 private:
  template <class H>
  static void Store(std::atomic<std::shared_ptr<const H>>& slot, H hook) {
    slot.store(hook ? std::make_shared<const H>(std::move(hook)) : nullptr);
  }

  static inline std::atomic<std::shared_ptr<const InstanceHook>> instanceCreated_;
  static inline std::atomic<std::shared_ptr<const AddHook>> preAdd_;
  static inline std::atomic<std::shared_ptr<const DispatchHook>> preDispatch_;
};

// A typed multicast event. The callback list is an immutable snapshot swapped whole, so
// adds and removes from several threads never lose each other and a dispatch runs the
// list it read at its start. The first entry is always a shared do-nothing callback.
template <class... A>
class Signal : public BaseSignal {
 public:
  using Callback = host::Delegate<void(A...)>;
  using List = std::vector<Callback>;

  Signal() : callbacks_(Initial()) {}

  void Add(const Callback& callback) {
    OnPreAdd(&callback);
    Update([&](const List& list) { return Appended(list, callback); });
  }

  // The check and the append happen in one swap, so two threads adding the same callback
  // at once still register it once.
  void AddUnique(const Callback& callback) {
    Update([&](const List& list) -> std::shared_ptr<const List> {
      if (std::find(list.begin(), list.end(), callback) != list.end()) return nullptr;
      return Appended(list, callback);
    });
  }

  void Remove(const Callback& callback) {
    Update([&](const List& list) -> std::shared_ptr<const List> {
      const auto it = std::find(list.rbegin(), list.rend(), callback);
      if (it == list.rend()) return nullptr;
      auto next = std::make_shared<List>(list);
      next->erase(next->begin() + (std::distance(it, list.rend()) - 1));
      return next;
    });
  }

  void RemoveAll() { callbacks_.store(Cleared()); }

  // A callback whose owner is destroyed is skipped: calling it would touch freed memory.
  // One that raises ends the dispatch and the error reaches the caller.
  void Dispatch(A... args) {
    OnPreDispatched();
    const auto snapshot = callbacks_.load();
    for (const Callback& callback : *snapshot)
      if (callback.IsAlive()) callback(args...);
  }

  List GetInvocationList() const { return *callbacks_.load(); }
  bool Contains(const Callback& callback) const {
    const auto snapshot = callbacks_.load();
    return std::find(snapshot->begin(), snapshot->end(), callback) != snapshot->end();
  }
  size_t InvocationCount() const override { return callbacks_.load()->size(); }
  bool ContainsErased(const void* callback) const override {
    return Contains(*static_cast<const Callback*>(callback));
  }

  void Validate(const std::function<void(const Callback&)>& onFailure) const {
    for (const Callback& callback : GetInvocationList())
      if (callback.Target() != nullptr && !callback.IsAlive()) onFailure(callback);
  }

  Signal& operator+=(const Callback& callback) {
    Add(callback);
    return *this;
  }
  Signal& operator-=(const Callback& callback) {
    Remove(callback);
    return *this;
  }

 protected:
  virtual void OnValidationFail(const Callback&) {}
  void ValidateErased() override {
    Validate([this](const Callback& callback) { OnValidationFail(callback); });
  }

 private:
  static void Nothing(A...) {}
  static void NothingAfterRemoveAll(A...) {}
  static std::shared_ptr<const List> Initial() {
    static const auto list = std::make_shared<const List>(List{Callback::template Bind<&Signal::Nothing>()});
    return list;
  }
  static std::shared_ptr<const List> Cleared() {
    static const auto list =
        std::make_shared<const List>(List{Callback::template Bind<&Signal::NothingAfterRemoveAll>()});
    return list;
  }
  static std::shared_ptr<const List> Appended(const List& list, const Callback& callback) {
    auto next = std::make_shared<List>(list);
    next->push_back(callback);
    return next;
  }

  // Compare-and-swap until no other thread changed the list in between; a builder that
  // returns null means "no change".
  template <class Build>
  void Update(Build build) {
    std::shared_ptr<const List> current = callbacks_.load();
    for (;;) {
      std::shared_ptr<const List> next = build(*current);
      if (!next || callbacks_.compare_exchange_weak(current, std::move(next))) return;
    }
  }

  std::atomic<std::shared_ptr<const List>> callbacks_;
};

}  // namespace Kovra::Examples::x3278
