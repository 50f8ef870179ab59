#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_set>

#include "core/signals/jsignal.h"
#include "core/singletons/mono_strange.h"
#include "core/util/type_name.h"
#include "host/inject/injection_binder.h"
#include "host/log/log.h"
#include "host/resources/resources.h"
#include "host/scene/ref.h"
#include "lib/extras/shortcuts/shared_event.h"
#include "nlohmann/json.hpp"

namespace Morvane::Library::JSignal {

// A signal id fires and takes listeners itself.
class JSignalExtensions {
 public:
  JSignalExtensions() = delete;

  template <class... T>
  static void Fire(int32_t idSignal, const T&... payload) {
    JSignal<T...>::Fire(idSignal, payload...);
  }
  template <class... T>
  static void AddListener(int32_t idSignal, const host::Delegate<void(T...)>& listener) {
    JSignal<T...>::AddListener(idSignal, listener);
  }
  template <class... T>
  static void RemoveListener(int32_t idSignal, const host::Delegate<void(T...)>& listener) {
    JSignal<T...>::RemoveListener(idSignal, listener);
  }
};

}  // namespace Morvane::Library::JSignal

namespace Morvane::Library::JSignal::Commands {

template <class R, class... A>
class JCommandResultBase {
 public:
  virtual ~JCommandResultBase() = default;
  virtual R Execute(A... args) = 0;

 protected:
  JCommandResultBase() = default;
};

// Commands whose Execute returns a result; the last type argument is the result.
template <class... Ts>
class JCommandResult;
template <class TResult>
class JCommandResult<TResult> : public JCommandResultBase<TResult> {};
template <class T, class TResult>
class JCommandResult<T, TResult> : public JCommandResultBase<TResult, T> {};
template <class T1, class T2, class TResult>
class JCommandResult<T1, T2, TResult> : public JCommandResultBase<TResult, T1, T2> {};
template <class T1, class T2, class T3, class TResult>
class JCommandResult<T1, T2, T3, TResult> : public JCommandResultBase<TResult, T1, T2, T3> {};
template <class T1, class T2, class T3, class T4, class TResult>
class JCommandResult<T1, T2, T3, T4, TResult> : public JCommandResultBase<TResult, T1, T2, T3, T4> {};

}  // namespace Morvane::Library::JSignal::Commands

namespace Morvane::Library::Keeper {

class KeeperException : public std::runtime_error {
 public:
  KeeperException() : std::runtime_error("KeeperException") {}
  explicit KeeperException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Morvane::Library::Keeper

namespace Morvane::Library::Zidovaz {

// Tells whether a watched reference became empty or now denotes another object. Objects
// are told apart by address: two objects with equal hash codes are still two objects.
class ReferenceChangesListenator {
 public:
  explicit ReferenceChangesListenator(const void* instanceToCheck);

  SharedEvent<> ReferenceChangedToAnother;
  SharedEvent<> ReferenceChangedToNull;

  void CheckInstanceChanges(const void* newInstance);

 private:
  bool instanceIsNull = true;
  const void* instance_ = nullptr;
};

}  // namespace Morvane::Library::Zidovaz

namespace Morvane::Library::Actions {

class Trigger {
 public:
  explicit Trigger(std::function<void()> triggerAction) : _triggerAction(std::move(triggerAction)) {}
  void Invoke() const {
    if (_triggerAction) _triggerAction();
  }
  // An action that calls the trigger's action as it is now.
  operator std::function<void()>() const {
    return [action = _triggerAction] {
      if (action) action();
    };
  }

 private:
  std::function<void()> _triggerAction;
};

// Fires once every trigger handed out since the last reset has been invoked. A trigger
// from an earlier cycle is ignored when invoked later, so it cannot hold the wall shut.
// A trigger may outlive its wall: invoked afterwards it does nothing.
class TriggerWall {
 public:
  TriggerWall() = default;
  TriggerWall(const TriggerWall&) = delete;
  TriggerWall& operator=(const TriggerWall&) = delete;

  SharedEvent<> OnWallFired;

  Trigger CreateTrigger();
  void Reset();
  size_t DefinedCount() const { return _definedTriggers.size(); }
  size_t InvokedCount() const { return _invokedTriggers.size(); }

 private:
  void HandleTriggerInvoked(int32_t id);

  static inline uint32_t triggerIds = 0x80000000u;  // -2147483648 as the first id
  std::unordered_set<int32_t> _definedTriggers;
  std::unordered_set<int32_t> _invokedTriggers;
  // What the triggers hold: it reads as gone once the wall is.
  std::shared_ptr<TriggerWall*> self_ = std::make_shared<TriggerWall*>(this);
};

}  // namespace Morvane::Library::Actions

// An injectable component that records itself as the latest instance when created.
template <class T>
class SingletonMonos : public MonoStrange {
 public:
  static T* Istance() { return istance_.Get(); }

 protected:
  static void SetIstance(T* instance) { istance_ = instance; }
  void OnCreate() override {
    MonoStrange::OnCreate();
    SetIstance(static_cast<T*>(this));
  }

 private:
  static inline host::Ref<T> istance_;
};

namespace Morvane::Library {

// A data asset read once from the resources, from the JSON file named after T (T gives
// nlohmann from_json); without one, defaults are used and OnCreate runs.
template <class T>
class DataAssetSingo {
 public:
  virtual ~DataAssetSingo() = default;

  static T& Instance() {
    std::unique_ptr<T>& cached = CachedInstance();
    if (!cached && host::Resources::Exists(ResourcePath())) {
      if (std::optional<nlohmann::json> json = host::Resources::LoadJson(ResourcePath())) {
        try {
          cached = std::make_unique<T>(json->template get<T>());
        } catch (const nlohmann::json::exception& error) {
          host::Log::Warning(FileName() + ": " + error.what());
        }
      }
    }
    if (!cached) {
      host::Log::Warning("No instance of " + FileName() + " found, using default values");
      cached = std::make_unique<T>();
      static_cast<DataAssetSingo&>(*cached).OnCreate();
    }
    return *cached;
  }

 protected:
  virtual void OnCreate() {}
  static const std::string& FileName() { return SimpleTypeName<T>(); }
  static const std::string& ResourcePath() { return FileName(); }
  // Forgets the instance, so the next read loads it again (tests, reloads).
  static void ForgetInstance() { CachedInstance().reset(); }

 private:
  static std::unique_ptr<T>& CachedInstance() {
    static std::unique_ptr<T> cachedInstance;
    return cachedInstance;
  }
};

}  // namespace Morvane::Library

// A mediator of a view: the view and the binder are filled by injection; attaching and
// detaching do nothing unless a subclass says otherwise.
template <class V>
class PowerMediator {
 public:
  virtual ~PowerMediator() = default;
  // The view is a scene component that may be destroyed before its mediator.
  host::Ref<V> view;
  host::inject::InjectionBinder* injectionBinder = nullptr;

  void Inject(host::inject::InjectionBinder& binder) { injectionBinder = &binder; }
  virtual void OnRegister() {}
  virtual void OnRemove() {}
};

namespace k {

class Scenes {
 public:
  static constexpr const char* MAIN_SCENE = "MainScene";
  static constexpr int32_t TOTAL_SCENES = 1;

  // The host runs one scene, always at index 0.
  static int32_t nextSceneIndex() { return nextSceneIndex(0); }
  static int32_t nextSceneIndex(int32_t activeSceneIndex) { return activeSceneIndex == 0 ? 0 : activeSceneIndex + 1; }
};

}  // namespace k
