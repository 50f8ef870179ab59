#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/object_template.h"
#include "host/scene/ref.h"
#include "host/util/named_methods.h"
#include "lib/utility/general/singletons/type_name.h"

namespace Kovra::Utils::X32556 {

class ISingletonBehaviour {
 public:
  virtual ~ISingletonBehaviour() = default;
  virtual bool isSingletonObject() const = 0;
};

// What an auto-created singleton is made from: the object's name and what to put on it.
using SceneObjectTemplate = host::ObjectTemplate;

// Makes a copy of the template in the current scene; its components run their creation
// moments while it is built. The copy carries the template's name.
host::SceneObject& InstantiateTemplate(const SceneObjectTemplate& objectTemplate);

// The registry behind SingletonBehaviour<T>: counts the live registered components, sends
// the one-time "AwakeSingleton" message and can create the instance from a template.
template <class T>
class EngineSingleton {
 public:
  static T* GetSingleton(bool throwErrorIfNotFound, bool autoCreate) {
    if (T* live = _instance.Get()) return live;
    if (T* found = FindFirstSingletonObject()) {
      _AwakeSingleton(*found);
      _instance = found;
      return found;
    }
    if (autoCreate && _autoCreateTemplate) {
      InstantiateTemplate(*_autoCreateTemplate);
      T* created = FindFirst();
      if (created == nullptr) {
        host::Log::Error("Auto created object does not have component " + _myTypeShortName());
        return nullptr;
      }
      _instance = created;
      return created;
    }
    if (throwErrorIfNotFound) {
      host::Log::Error("No singleton component " + _myTypeShortName() + " found in the scene.");
    }
    return nullptr;
  }

  static void _Awake(T& component) {
    ++_GlobalInstanceCount;
    if (_GlobalInstanceCount > 1) {
      host::Log::Error("More than one instance of SingletonBehaviour " + ShortTypeName<T>());
    } else {
      _instance = &component;
    }
    _AwakeSingleton(component);
  }

  static void _AwakeSingleton(T& component) {
    if (_awakeSingletonCalled) return;
    _awakeSingletonCalled = true;
    host::SendMessage(component.Object(), "AwakeSingleton");
  }

  static void _Destroy() {
    if (_GlobalInstanceCount < 1) return;
    --_GlobalInstanceCount;
    if (_GlobalInstanceCount == 0) {
      _awakeSingletonCalled = false;
      _instance = nullptr;
    }
  }

  static void SetAutoCreateTemplate(std::optional<SceneObjectTemplate> objectTemplate) {
    _autoCreateTemplate = std::move(objectTemplate);
  }

  // Searches for U (T or a subclass of it) instead of T.
  template <class U>
  static void SetType() {
    _finder = [](const host::Scene& scene) {
      std::vector<T*> found;
      for (U* u : scene.FindAllActive<U>()) found.push_back(u);
      return found;
    };
    _myTypeShortName = [] { return ShortTypeName<U>(); };
  }

  static int GlobalInstanceCount() { return _GlobalInstanceCount; }

 private:
  static std::vector<T*> FindAll() {
    host::Engine* engine = host::Engine::TryCurrent();
    return engine != nullptr ? _finder(engine->GetScene()) : std::vector<T*>{};
  }
  static T* FindFirst() {
    const std::vector<T*> all = FindAll();
    return all.empty() ? nullptr : all.front();
  }
  static T* FindFirstSingletonObject() {
    for (T* candidate : FindAll()) {
      if (static_cast<const ISingletonBehaviour&>(*candidate).isSingletonObject()) return candidate;
    }
    return nullptr;
  }

  static inline host::Ref<T> _instance;
  static inline std::function<std::vector<T*>(const host::Scene&)> _finder = [](const host::Scene& scene) {
    return scene.FindAllActive<T>();
  };
  static inline std::function<std::string()> _myTypeShortName = [] { return ShortTypeName<T>(); };
  static inline std::optional<SceneObjectTemplate> _autoCreateTemplate;
  static inline int _GlobalInstanceCount = 0;
  static inline bool _awakeSingletonCalled = false;
};

// The fuller scene singleton: counted instances, a one-time "AwakeSingleton" message,
// optional creation from a template, and per-component opt-out through isSingletonObject.
// A subclass that overrides OnCreate or OnDestroy calls this base's.
template <class T>
class SingletonBehaviour : public host::Component, public ISingletonBehaviour, public host::NamedMethods {
 public:
  bool isSingletonObject() const override { return true; }

  static T* Instance() { return EngineSingleton<T>::GetSingleton(true, true); }
  static T* DoesInstanceExist() { return EngineSingleton<T>::GetSingleton(false, false); }
  static void ActivateSingletonInstance() { EngineSingleton<T>::GetSingleton(true, true); }
  static void SetSingletonAutoCreate(SceneObjectTemplate objectTemplate) {
    EngineSingleton<T>::SetAutoCreateTemplate(std::move(objectTemplate));
  }
  template <class U>
  static void SetSingletonType() {
    EngineSingleton<T>::template SetType<U>();
  }

 protected:
  void OnCreate() override {
    if (isSingletonObject()) EngineSingleton<T>::_Awake(static_cast<T&>(*this));
  }
  void OnDestroy() override {
    if (isSingletonObject()) EngineSingleton<T>::_Destroy();
  }
};

template <class T>
class HashSet_Flash : public std::unordered_set<T> {};

}  // namespace Kovra::Utils::X32556
