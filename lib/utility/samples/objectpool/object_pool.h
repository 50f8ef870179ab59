#pragma once

#include <concepts>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "host/math/quat.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "host/scene/scene_object.h"

namespace Kovra::Examples {

template <class T>
concept PoolComponent = std::derived_from<T, host::Component>;

enum class StartupPoolMode : int32_t { WhenCreated = 0, BeforeFirstFrame = 1, CallManually = 2 };

// Spawns copies of templates and takes them back. A template is a scene object whose name
// is registered with ObjectTemplates, which builds the copies.
class ObjectPool : public host::Component {
 public:
  struct StartupPool {
    int32_t size = 0;
    host::Ref<host::SceneObject> prefab;
  };
  using GameObject = host::SceneObject;

  StartupPoolMode startupPoolMode = StartupPoolMode::WhenCreated;
  std::vector<StartupPool> startupPools;

  // The live instance, else the first in the scene, else a new object "ObjectPool".
  static ObjectPool& instance(host::Scene& scene);

  static void CreateStartupPools(host::Scene& scene);
  static void CreatePool(GameObject* prefab, int32_t initialPoolSize);
  // A missing template raises an argument error.
  static GameObject& Spawn(GameObject* prefab, GameObject* parent, host::Vec3 position, host::Quat rotation);
  static GameObject& Spawn(GameObject* prefab, GameObject* parent, host::Vec3 position) {
    return Spawn(prefab, parent, position, host::Quat::Identity());
  }
  static GameObject& Spawn(GameObject* prefab, host::Vec3 position, host::Quat rotation) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  static GameObject& Spawn(GameObject* prefab, GameObject* parent) { return Spawn(prefab, parent, {}, host::Quat::Identity()); }
  static GameObject& Spawn(GameObject* prefab, host::Vec3 position) {
    return Spawn(prefab, nullptr, position, host::Quat::Identity());
  }
  static GameObject& Spawn(GameObject* prefab) { return Spawn(prefab, nullptr, {}, host::Quat::Identity()); }

  // A copy handed out is put back to sleep; a copy already asleep stays as it is; any
  // other object is destroyed.
  static void Recycle(GameObject& copy);
  static void RecycleAll(const GameObject& prefab);
  static void RecycleAll();
  static bool IsSpawned(const GameObject& object);
  static int32_t CountPooled(const GameObject& prefab);
  static int32_t CountSpawned(const GameObject& prefab);
  static int32_t CountAllPooled();
  static std::vector<GameObject*>& GetPooled(const GameObject& prefab, std::vector<GameObject*>& list, bool appendList);
  static std::vector<GameObject*>& GetSpawned(const GameObject& prefab, std::vector<GameObject*>& list, bool appendList);
  static void DestroyPooled(const GameObject& prefab);
  static void DestroyAll(const GameObject& prefab);

  // The same for a component of the template or copy: each works on the component's
  // object, and what it hands back is the copies' component of the same type (none for a
  // copy without one).
  template <PoolComponent T>
  static void CreatePool(T* prefab, int32_t initialPoolSize) {
    CreatePool(prefab != nullptr ? &prefab->Object() : nullptr, initialPoolSize);
  }
  template <PoolComponent T>
  static T* Spawn(T& prefab, GameObject* parent, host::Vec3 position = {}, host::Quat rotation = host::Quat::Identity()) {
    return Spawn(&prefab.Object(), parent, position, rotation).template GetComponent<T>();
  }
  template <PoolComponent T>
  static T* Spawn(T& prefab, host::Vec3 position = {}, host::Quat rotation = host::Quat::Identity()) {
    return Spawn(prefab, nullptr, position, rotation);
  }
  template <PoolComponent T>
  static void Recycle(T& copy) {
    Recycle(copy.Object());
  }
  template <PoolComponent T>
  static void RecycleAll(const T& prefab) {
    RecycleAll(prefab.Object());
  }
  template <PoolComponent T>
  static bool IsSpawned(const T& object) {
    return IsSpawned(object.Object());
  }
  template <PoolComponent T>
  static int32_t CountPooled(const T& prefab) {
    return CountPooled(prefab.Object());
  }
  template <PoolComponent T>
  static int32_t CountSpawned(const T& prefab) {
    return CountSpawned(prefab.Object());
  }
  template <PoolComponent T>
  static std::vector<T*>& GetPooled(const T& prefab, std::vector<T*>& list, bool appendList) {
    std::vector<GameObject*> copies;
    return ComponentsOf(GetPooled(prefab.Object(), copies, false), list, appendList);
  }
  template <PoolComponent T>
  static std::vector<T*>& GetSpawned(const T& prefab, std::vector<T*>& list, bool appendList) {
    std::vector<GameObject*> copies;
    return ComponentsOf(GetSpawned(prefab.Object(), copies, false), list, appendList);
  }
  template <PoolComponent T>
  static void DestroyPooled(const T& prefab) {
    DestroyPooled(prefab.Object());
  }
  template <PoolComponent T>
  static void DestroyAll(const T& prefab) {
    DestroyAll(prefab.Object());
  }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  // A template by its life, not its address: a new template may take a destroyed one's
  // address, and must not find that one's copies.
  using TemplateKey = uint64_t;
  template <class T>
  static std::vector<T*>& ComponentsOf(const std::vector<GameObject*>& copies, std::vector<T*>& list, bool appendList) {
    if (!appendList) list.clear();
    for (GameObject* copy : copies) list.push_back(copy != nullptr ? copy->template GetComponent<T>() : nullptr);
    return list;
  }
  void CreateStartupPoolsOnce();
  void PutToSleep(GameObject& copy, TemplateKey prefab);

  // lives as long as the pool: cleared in OnDestroy
  static inline ObjectPool* _instance = nullptr;
  std::unordered_map<TemplateKey, std::vector<host::Ref<GameObject>>> pooledObjects;
  std::vector<std::pair<host::Ref<GameObject>, TemplateKey>> spawnedObjects;  // in hand-out order
  bool startupPoolsCreated = false;
};

// The short forms of the pool's operations, for a template object or a component of one.
namespace ObjectPoolExtensions {

template <class T>
concept Prefab = std::same_as<T, host::SceneObject> || PoolComponent<T>;

template <Prefab T>
void CreatePool(T* prefab) {
  ObjectPool::CreatePool(prefab, 0);
}
template <Prefab T>
std::vector<T*>& GetPooled(const T& prefab, std::vector<T*>& list) {
  return ObjectPool::GetPooled(prefab, list, false);
}
template <Prefab T>
std::vector<T*> GetPooled(const T& prefab) {
  std::vector<T*> list;
  ObjectPool::GetPooled(prefab, list, false);
  return list;
}
template <Prefab T>
std::vector<T*>& GetSpawned(const T& prefab, std::vector<T*>& list) {
  return ObjectPool::GetSpawned(prefab, list, false);
}
template <Prefab T>
std::vector<T*> GetSpawned(const T& prefab) {
  std::vector<T*> list;
  ObjectPool::GetSpawned(prefab, list, false);
  return list;
}

}  // namespace ObjectPoolExtensions

}  // namespace Kovra::Examples
