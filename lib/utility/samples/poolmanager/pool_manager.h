#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "host/math/quat.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"

namespace Kovra::Examples::G4523 {

// On a template and on each of its copies. A copy is free while its object is inactive.
class Poolable : public host::Component {
 public:
  enum class ACTION_WHEN_EMPTY : int32_t { RETURN_NULL = 0, RETURN_OLDEST = 1, CREATE_NEW = 2 };

  int32_t poolSize = 0;
  ACTION_WHEN_EMPTY actionWhenEmpty = ACTION_WHEN_EMPTY::CREATE_NEW;

  virtual bool IsAvailable() const { return !Object().ActiveSelf(); }
};

// Copies of one template, least recently handed out first. Templates are objects kept in
// the scene (usually inactive) and registered with ObjectTemplates under their name; a
// copy is built by that template.
class Pool : public host::Component {
 public:
  using InitFunc = std::function<void(Poolable&)>;

  void Init(host::SceneObject& prefab, int32_t maxSize, Poolable::ACTION_WHEN_EMPTY actionWhenEmpty);
  Poolable* AddNewInstance();
  void Initialize(const InitFunc& init);
  // The copy is not activated here. Copies destroyed by someone else are dropped.
  Poolable* GetElement();
  Poolable* GetElement(host::Vec3 position, host::Quat rotation);
  Poolable* GetElement(host::Vec3 position);

  size_t Count() const { return pooledElements.size(); }
  std::vector<Poolable*> Elements() const;
  const std::string& PoolableType() const { return poolableType; }

 private:
  std::list<host::Ref<Poolable>> pooledElements;
  host::Ref<host::SceneObject> prefab;
  Poolable::ACTION_WHEN_EMPTY actionWhenEmpty = Poolable::ACTION_WHEN_EMPTY::CREATE_NEW;
  std::string poolableType = "Poolable";
};

class PoolManager : public host::Component {
 public:
  // Made on first use as an object named "Pool Manager" in the scene.
  static PoolManager& Instance(host::Scene& scene);
  static bool HasInstance() { return instance != nullptr; }

  Pool* Register(host::SceneObject& prefab);
  Pool* GetPool(host::SceneObject& prefab) { return GetPool(prefab, true); }
  Pool* GetPool(host::SceneObject& prefab, bool registerIfNotYetRegistered);

  static host::SceneObject* Get(host::SceneObject& prefab, host::Vec3 position, host::Quat rotation);
  template <class T>
  static T* Get(host::SceneObject& prefab, host::Vec3 position, host::Quat rotation) {
    Poolable* element = Instance(prefab.GetScene()).GetPool(prefab, true)->GetElement(position, rotation);
    if (element == nullptr) return nullptr;
    T* component = element->Object().template GetComponent<T>();
    element->Object().SetActive(true);
    return component;
  }

 protected:
  void OnDestroy() override;

 private:
  struct Registration {
    host::Ref<host::SceneObject> prefab;
    host::Ref<Pool> pool;
  };
  Pool* Find(const host::SceneObject& prefab);

  // By the template's address; Find checks the entry is still this template's live pool,
  // so a key is never dereferenced.
  std::unordered_map<const host::SceneObject*, Registration> pools;
  // lives as long as the manager: cleared in OnDestroy
  static inline PoolManager* instance = nullptr;
};

}  // namespace Kovra::Examples::G4523
