/*
 * Lends out copies of templates and keeps returned ones asleep for reuse, through static calls
 * that share one instance. CreatePool enters a template in pooledObjects; Spawn moves a copy from
 * that list to spawnedObjects, and Recycle moves it back through PutToSleep. A template must be
 * entered before Spawn if its copies are to be reused: copies of an unknown template are not
 * tracked, and recycling one destroys it. Both collections know a template by its LifeKey and hold
 * copies by weak reference, so a copy destroyed elsewhere leaves an empty entry.
 */
#include "lib/utility/samples/objectpool/object_pool.h"

#include <algorithm>

#include "host/errors/exceptions.h"
#include "host/scene/transform.h"
#include "lib/utility/runtime/components/object_templates.h"
#include "lib/utility/samples/objectpool/life_key.h"

namespace Kovra::Examples {
namespace {

using Kovra::Utils::G7782::ObjectTemplates;

host::SceneObject& MakeCopy(host::SceneObject& prefab, host::SceneObject* parent) {
  // Only the name, scene and parent reach ObjectTemplates, so the active flag is carried over by
  // hand; CreatePool relies on this to get sleeping copies.
  host::SceneObject& copy = ObjectTemplates::Instantiate(prefab.Name(), prefab.GetScene(), parent);
  copy.SetActive(prefab.ActiveSelf());
  return copy;
}

void Place(host::SceneObject& copy, host::SceneObject* parent, host::Vec3 position, host::Quat rotation) {
  // Parent first: the position and rotation that follow are local, so they count relative to this
  // parent.
  copy.SetParent(parent, false);
  copy.GetTransform().SetLocalPosition(position);
  copy.GetTransform().SetLocalRotation(rotation);
}

}  // namespace

ObjectPool& ObjectPool::instance(host::Scene& scene) {
  if (_instance != nullptr) return *_instance;
  if (ObjectPool* found = scene.FindFirstActive<ObjectPool>()) {
    _instance = found;
    return *found;
  }
  host::SceneObject& object = scene.CreateObject("ObjectPool");
  return object.AddComponent<ObjectPool>();
}

void ObjectPool::OnCreate() {
  _instance = this;
  if (startupPoolMode == StartupPoolMode::WhenCreated) CreateStartupPoolsOnce();
}

void ObjectPool::OnStart() {
  if (startupPoolMode == StartupPoolMode::BeforeFirstFrame) CreateStartupPoolsOnce();
}

void ObjectPool::OnDestroy() {
  // A newer pool may have taken over _instance in its OnCreate; the older one must not clear it
  // when it goes.
  if (_instance == this) _instance = nullptr;
}

void ObjectPool::CreateStartupPools(host::Scene& scene) { instance(scene).CreateStartupPoolsOnce(); }

void ObjectPool::CreateStartupPoolsOnce() {
  if (startupPoolsCreated) return;
  // Set before the loop, so the startup hooks and manual calls together fill this instance's pools
  // once at most.
  startupPoolsCreated = true;
  for (const StartupPool& pool : startupPools) CreatePool(pool.prefab.Get(), pool.size);
}

void ObjectPool::CreatePool(GameObject* prefab, int32_t initialPoolSize) {
  if (prefab == nullptr) return;
  ObjectPool& self = instance(prefab->GetScene());
  if (self.pooledObjects.contains(LifeKey(*prefab))) return;
  // Entered even when the size is below 1: an empty list is enough for Spawn to track copies of
  // this template and for Recycle to keep them. A second call for the same template returns early
  // and does not resize the pool.
  auto& pool = self.pooledObjects[LifeKey(*prefab)];
  if (initialPoolSize < 1) return;
  const bool active = prefab->ActiveSelf();
  // MakeCopy takes over the active flag, so with the template switched off the copies start
  // asleep; its own state is restored after the loop.
  prefab->SetActive(false);
  while (static_cast<int32_t>(pool.size()) < initialPoolSize) {
    host::SceneObject& copy = MakeCopy(*prefab, &self.Object());
    pool.emplace_back(&copy);
  }
  prefab->SetActive(active);
}

ObjectPool::GameObject& ObjectPool::Spawn(GameObject* prefab, GameObject* parent, host::Vec3 position, host::Quat rotation) {
  if (prefab == nullptr) throw System::ArgumentNullException("Value cannot be null.", "prefab");
  ObjectPool& self = instance(prefab->GetScene());
  const TemplateKey key = LifeKey(*prefab);
  const auto pool = self.pooledObjects.find(key);
  if (pool == self.pooledObjects.end()) {
    host::SceneObject& copy = MakeCopy(*prefab, nullptr);
    Place(copy, parent, position, rotation);
    return copy;
  }
  auto& sleeping = pool->second;
  while (!sleeping.empty()) {
    // Held by value because the erase below shifts the list. The front has slept longest; an entry
    // whose copy was destroyed is dropped and the next one tried.
    host::Ref<GameObject> entry = sleeping.front();
    sleeping.erase(sleeping.begin());
    if (!entry) continue;
    Place(*entry, parent, position, rotation);
    entry->SetActive(true);
    self.spawnedObjects.emplace_back(entry, key);
    return *entry;
  }
  // Reached when the list is empty or held only dead entries. The new copy is tracked, so the pool
  // grows once it is recycled: with a size of 2, three copies out at once leave three asleep
  // later.
  host::SceneObject& copy = MakeCopy(*prefab, nullptr);
  Place(copy, parent, position, rotation);
  self.spawnedObjects.emplace_back(&copy, key);
  return copy;
}

// The key comes by value: Recycle passes it from an entry of spawnedObjects, which the erase
// removes.
void ObjectPool::PutToSleep(GameObject& copy, TemplateKey prefab) {
  pooledObjects[prefab].emplace_back(&copy);
  std::erase_if(spawnedObjects, [&](const auto& entry) { return entry.first.Get() == &copy; });
  copy.SetParent(&Object(), false);
  copy.SetActive(false);
}

void ObjectPool::Recycle(GameObject& copy) {
  ObjectPool& self = instance(copy.GetScene());
  const auto spawned = std::find_if(self.spawnedObjects.begin(), self.spawnedObjects.end(),
                                    [&](const auto& entry) { return entry.first.Get() == &copy; });
  if (spawned != self.spawnedObjects.end()) {
    self.PutToSleep(copy, spawned->second);
    return;
  }
  // A second recycle would otherwise destroy a copy its pool still lists.
  for (const auto& [prefab, sleeping] : self.pooledObjects)
    for (const auto& entry : sleeping)
      if (entry.Get() == &copy) return;
  copy.GetScene().Destroy(copy);
}

void ObjectPool::RecycleAll(const GameObject& prefab) {
  ObjectPool& self = instance(prefab.GetScene());
  // Collected first, since each Recycle erases from spawnedObjects and would upset a loop over it.
  std::vector<GameObject*> tempList;
  for (const auto& [copy, from] : self.spawnedObjects)
    if (from == LifeKey(prefab) && copy) tempList.push_back(copy.Get());
  for (GameObject* copy : tempList) Recycle(*copy);
}

void ObjectPool::RecycleAll() {
  // Without an instance nothing was handed out, and without a template there is no scene
  // to make one in.
  if (_instance == nullptr) return;
  std::vector<GameObject*> tempList;
  for (const auto& [copy, from] : _instance->spawnedObjects)
    if (copy) tempList.push_back(copy.Get());
  for (GameObject* copy : tempList) Recycle(*copy);
}

bool ObjectPool::IsSpawned(const GameObject& object) {
  if (_instance == nullptr) return false;
  return std::any_of(_instance->spawnedObjects.begin(), _instance->spawnedObjects.end(),
                     [&](const auto& entry) { return entry.first.Get() == &object; });
}

int32_t ObjectPool::CountPooled(const GameObject& prefab) {
  if (_instance == nullptr) return 0;
  const auto pool = _instance->pooledObjects.find(LifeKey(prefab));
  return pool == _instance->pooledObjects.end() ? 0 : static_cast<int32_t>(pool->second.size());
}

int32_t ObjectPool::CountSpawned(const GameObject& prefab) {
  if (_instance == nullptr) return 0;
  return static_cast<int32_t>(std::count_if(_instance->spawnedObjects.begin(), _instance->spawnedObjects.end(),
                                            [&](const auto& entry) { return entry.second == LifeKey(prefab); }));
}

int32_t ObjectPool::CountAllPooled() {
  if (_instance == nullptr) return 0;
  int32_t count = 0;
  for (const auto& [prefab, sleeping] : _instance->pooledObjects) count += static_cast<int32_t>(sleeping.size());
  return count;
}

std::vector<ObjectPool::GameObject*>& ObjectPool::GetPooled(const GameObject& prefab, std::vector<GameObject*>& list,
                                                        bool appendList) {
  if (!appendList) list.clear();
  if (_instance == nullptr) return list;
  const auto pool = _instance->pooledObjects.find(LifeKey(prefab));
  if (pool != _instance->pooledObjects.end())
    for (const auto& entry : pool->second) list.push_back(entry.Get());
  return list;
}

std::vector<ObjectPool::GameObject*>& ObjectPool::GetSpawned(const GameObject& prefab, std::vector<GameObject*>& list,
                                                         bool appendList) {
  if (!appendList) list.clear();
  if (_instance == nullptr) return list;
  for (const auto& [copy, from] : _instance->spawnedObjects)
    if (from == LifeKey(prefab)) list.push_back(copy.Get());
  return list;
}

void ObjectPool::DestroyPooled(const GameObject& prefab) {
  if (_instance == nullptr) return;
  const auto pool = _instance->pooledObjects.find(LifeKey(prefab));
  if (pool == _instance->pooledObjects.end()) return;
  for (const auto& entry : pool->second)
    if (entry) entry->GetScene().Destroy(*entry);
  // The emptied list stays in the map, so the template remains pooled and later copies are still
  // tracked.
  pool->second.clear();
}

void ObjectPool::DestroyAll(const GameObject& prefab) {
  // Recycling first puts the lent copies into the sleeping list, so 2 asleep and 3 handed out make
  // 5 destroyed.
  RecycleAll(prefab);
  DestroyPooled(prefab);
}

}  // namespace Kovra::Examples
