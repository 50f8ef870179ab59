#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/log/log.h"
#include "host/math/color.h"
#include "host/math/quat.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"
#include "lib/utility/samples/gameobjectpool/game_object_utils.h"
#include "lib/utility/samples/signals/signal.h"

namespace host {
class ParticleSystem;
}

namespace Kovra::Examples::x3278 {

class GameObjectPool;
class PrefabPool;
class PooledGameObject;

// The engine's instance id of a live object; ids are reused only after the object is gone.
int32_t InstanceId(const host::SceneObject& object);

// Per-template limits, put on a template in the scene data.
class PoolingSettings : public host::Component {
 public:
  int32_t MaxCreateSize = 0;
  int32_t MaxPoolSize = 0;
  bool SimulateAwakeStart = false;
};

class IPoolableGameObject {
 public:
  virtual ~IPoolableGameObject() = default;
  virtual host::SceneObject& gameObject() = 0;
  virtual PooledGameObject* PooledObject() = 0;
  virtual void OnPoolAwake() = 0;
  virtual void OnPoolSleep() = 0;
};

// Ties a copy to its pool.
class PooledGameObject : public host::Component {
 public:
  // Empty once the pool is gone: a copy released then is destroyed instead.
  std::weak_ptr<PrefabPool> Pool;
  std::function<void()> Destroyed;

  void Release();
  static void Release(host::SceneObject* object);

 protected:
  void OnDestroy() override {
    if (Destroyed) Destroyed();
  }
};

// Releases a particle effect's copy once none of its systems is alive any more.
class PooledParticle : public host::Component {
 public:
  static inline bool StopAllForDebug = false;
  std::vector<host::Ref<host::ParticleSystem>> particles;
  void Destroy();

 protected:
  void OnStart() override;
  void OnLateUpdate() override;
};

class PrefabPool : public std::enable_shared_from_this<PrefabPool> {
 public:
  PrefabPool(int32_t instanceId, GameObjectPool* parent, std::string debugId)
      : PrefabId(instanceId), Parent(parent), DebugId(std::move(debugId)) {}

  int32_t PrefabId;
  GameObjectPool* Parent;  // lives as long as this pool: the GameObjectPool owns it
  std::string DebugId;
  int32_t MaxCreateSize = 0;
  int32_t MaxPoolSize = 0;
  bool SimulateAwakeStart = false;
  bool HasPoolInterface = false;
  int32_t ActiveCount = 0;
  int32_t PeakCount = 0;

  void PrePool(host::SceneObject& prefab, int32_t count);
  void Release(PooledGameObject* copy);
  int32_t CreatedCount() const { return createdCount_; }
  int32_t AsleepCount() const { return static_cast<int32_t>(asleepPool.size()); }

  PooledGameObject* TryGet(host::SceneObject& prefab, host::SceneObject* parent, host::Vec3 position,
                           host::Quat rotation);

 private:
  void CheckId(const host::SceneObject& prefab, const char* operation) const;
  PooledGameObject* Create(host::SceneObject& prefab, host::Vec3 position, host::Quat rotation);
  PooledGameObject* DequeueFromPool();
  void EnqueueToPool(PooledGameObject& copy);
  void OnInstanceDestroyed() { --createdCount_; }
  static void CallPoolAwake(host::SceneObject& copy);
  static void CallPoolSleep(host::SceneObject& copy);

  std::deque<host::Ref<PooledGameObject>> asleepPool;
  int32_t createdCount_ = 0;

 public:
  PrefabPool(const PrefabPool&) = delete;
  PrefabPool& operator=(const PrefabPool&) = delete;
};

// One pool per template; copies are made from the ObjectTemplates entry named after the
// template object.
class GameObjectPool : public host::Component {
 public:
  int32_t DefaultMaxPoolSize = 0;
  int32_t DefaultMaxCreateSize = 0;
  Signal<PooledGameObject*> InstanceCreated;
  Signal<PooledGameObject*> InstanceReused;
  Signal<PooledGameObject*> InstanceSlept;
  static constexpr bool IsDebugging = false;

  PrefabPool* GetOrCreatePool(host::SceneObject* prefab);
  void PrePool(host::SceneObject& prefab, int32_t count) { GetOrCreatePool(&prefab)->PrePool(prefab, count); }
  virtual PooledGameObject* TryGet(host::SceneObject* prefab, host::Vec3 position, host::Quat rotation,
                                   host::SceneObject* parent = nullptr);
  PooledGameObject* TryGet(host::SceneObject* prefab, host::SceneObject* parent = nullptr);
  PooledGameObject* TryGet(host::SceneObject* prefab, host::SceneObject* parent, host::Vec3 position,
                           host::Quat rotation, bool posIsLocal = false, bool rotIsLocal = false);
  // Each takes what one of the TryGet forms takes after the template.
  template <class... Where>
  PooledParticle* TryGetParticle(host::SceneObject* prefab, Where&&... where) {
    return ParticleOf(TryGet(prefab, std::forward<Where>(where)...));
  }
  template <class T, class... Where>
  T* TryGetC(T* prefab, Where&&... where);
  virtual host::SceneObject& SleptContainer();

  static void Release(IPoolableGameObject& poolable);
  static void Release(host::SceneObject* object) { PooledGameObject::Release(object); }
  static void SetIsDebug(bool) {}

 protected:
  virtual void SetupPoolSettings(PrefabPool& pool, const host::SceneObject& prefab);
  // The copy's PooledParticle, added when missing; none without a copy.
  static PooledParticle* ParticleOf(PooledGameObject* copy);

 private:
  // Shared so that copies can hold a weak handle: they may outlive this component. Keyed
  // by the template's life, not its instance id alone: a template made after another was
  // destroyed may be given that one's id, and must not find its sleeping copies.
  std::unordered_map<uint64_t, std::shared_ptr<PrefabPool>> poolsByInstanceId;
  host::Ref<host::SceneObject> _sleptContainer;
};

template <class T, class... Where>
T* GameObjectPool::TryGetC(T* prefab, Where&&... where) {
  if (prefab == nullptr) return nullptr;
  PooledGameObject* copy = TryGet(&prefab->Object(), std::forward<Where>(where)...);
  if (copy == nullptr) return nullptr;
  T* component = copy->Object().template GetComponent<T>();
  if (component == nullptr)
    host::Log::Warning("Missing component " + std::string(T::ShortTypeName()) + " in " + prefab->Object().Name());
  return component;
}

class GameObjectExtensions {
 public:
  template <class T>
  static T& AddMissingComponent(host::SceneObject& object) {
    if (T* found = object.GetComponent<T>()) return *found;
    return object.AddComponent<T>();
  }
  static void SetParentLocal(host::SceneObject& child, host::SceneObject* parent);
  static void DestroyChildren(host::SceneObject& object);
  static void DestroyImmediateChildren(host::SceneObject& object);
  static bool GetActive(const host::SceneObject& object) { return object.ActiveInHierarchy(); }
};

class StringParseUtils {
 public:
  static host::Vec2 GetFloatRangeFromString(const std::string* text);
  static host::Color GetColorFromHexString(const std::string* text);
  static std::string GetHexFromColor(host::Color colour);
};

}  // namespace Kovra::Examples::x3278
