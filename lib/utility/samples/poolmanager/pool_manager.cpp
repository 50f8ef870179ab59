/*
 * Hands out reusable copies of templates, with one Pool per template and a PoolManager that finds
 * or makes the pools. Get asks GetPool for the template's pool, takes an element, places it and
 * activates it. By default activation is what marks a copy as taken, so whoever calls
 * Pool::GetElement directly must activate the copy, and a copy becomes free again by being
 * deactivated. The list order in each pool records use, with the copy handed out last at the back.
 */
#include "lib/utility/samples/poolmanager/pool_manager.h"

#include "host/errors/exceptions.h"
#include "host/scene/transform.h"
#include "lib/utility/general/singletons/type_name.h"
#include "lib/utility/runtime/components/object_templates.h"

namespace Kovra::Examples::G4523 {

using Action = Poolable::ACTION_WHEN_EMPTY;

void Pool::Init(host::SceneObject& template_, int32_t maxSize, Action action) {
  prefab = &template_;
  actionWhenEmpty = action;
  const Poolable* poolable = template_.GetComponent<Poolable>();
  // typeid on the dereferenced pointer gives the run-time class, so a class derived from Poolable
  // reports its own name.
  poolableType = poolable != nullptr ? Kovra::Utils::X32556::FullTypeName(typeid(*poolable)) : "Poolable";
  pooledElements.clear();
  for (int32_t i = 0; i < maxSize; ++i) AddNewInstance();
}

Poolable* Pool::AddNewInstance() {
  if (!prefab) return nullptr;
  host::SceneObject& copy = Kovra::Utils::G7782::ObjectTemplates::Instantiate(prefab->Name(), GetScene());
  copy.GetTransform().SetPosition(host::Vec3(0, 0, 0));
  copy.GetTransform().SetRotation(host::Quat::Identity());
  Poolable* poolable = copy.GetComponent<Poolable>();
  if (poolable == nullptr) poolable = &copy.AddComponent<Poolable>();
  pooledElements.emplace_back(poolable);
  copy.SetParent(&Object(), true);
  // Inactive means free, so the new copy can be handed out at once.
  copy.SetActive(false);
  return poolable;
}

void Pool::Initialize(const InitFunc& init) {
  for (const auto& element : Elements()) init(*element);
}

std::vector<Poolable*> Pool::Elements() const {
  std::vector<Poolable*> alive;
  for (const auto& element : pooledElements)
    if (element) alive.push_back(element.Get());
  return alive;
}

Poolable* Pool::GetElement() {
  // Must come first: the search below dereferences each reference.
  pooledElements.remove_if([](const host::Ref<Poolable>& element) { return !element; });
  // With A active and B and C free, B is taken and the order becomes A, C, B. With all three
  // active, RETURN_OLDEST takes A although it is in use, CREATE_NEW appends a fourth, and
  // RETURN_NULL gives null.
  auto taken = pooledElements.end();
  for (auto it = pooledElements.begin(); it != pooledElements.end(); ++it) {
    if ((*it)->IsAvailable()) {
      taken = it;
      break;
    }
  }
  if (taken == pooledElements.end()) {
    if (actionWhenEmpty == Action::RETURN_OLDEST && !pooledElements.empty()) {
      taken = pooledElements.begin();
    } else if (actionWhenEmpty == Action::CREATE_NEW) {
      if (AddNewInstance() == nullptr) return nullptr;
      taken = std::prev(pooledElements.end());
    } else {
      return nullptr;
    }
  }
  // Moves the node to the back without copying it; the order of the others, and so their turn, is
  // unchanged.
  pooledElements.splice(pooledElements.end(), pooledElements, taken);
  return pooledElements.back().Get();
}

Poolable* Pool::GetElement(host::Vec3 position, host::Quat rotation) {
  Poolable* element = GetElement();
  if (element != nullptr) {
    element->GetTransform().SetPosition(position);
    element->GetTransform().SetRotation(rotation);
  }
  return element;
}

Poolable* Pool::GetElement(host::Vec3 position) {
  Poolable* element = GetElement();
  if (element != nullptr) element->GetTransform().SetPosition(position);
  return element;
}

PoolManager& PoolManager::Instance(host::Scene& scene) {
  if (instance == nullptr) instance = &scene.CreateObject("Pool Manager").AddComponent<PoolManager>();
  return *instance;
}

void PoolManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// A pool's object can be destroyed under the manager, and a destroyed template's address
// reused by a new one; either entry is stale and goes.
Pool* PoolManager::Find(const host::SceneObject& template_) {
  const auto it = pools.find(&template_);
  if (it == pools.end()) return nullptr;
  if (it->second.prefab.Get() == &template_ && it->second.pool) return it->second.pool.Get();
  // The null result lets GetPool register the template anew.
  pools.erase(it);
  return nullptr;
}

Pool* PoolManager::Register(host::SceneObject& template_) {
  if (Find(template_) != nullptr)
    throw System::ArgumentException("An item with the same key has already been added.", "key");
  // A template without Poolable gets an empty pool that grows on demand; AddNewInstance adds the
  // component to copies that lack it.
  const Poolable* poolable = template_.GetComponent<Poolable>();
  Pool& pool = GetScene().CreateObject("Pool " + template_.Name()).AddComponent<Pool>();
  if (poolable == nullptr)
    pool.Init(template_, 0, Action::CREATE_NEW);
  else
    pool.Init(template_, poolable->poolSize, poolable->actionWhenEmpty);
  pools[&template_] = Registration{&template_, &pool};
  pool.Object().SetParent(&Object(), true);
  return &pool;
}

Pool* PoolManager::GetPool(host::SceneObject& template_, bool registerIfNotYetRegistered) {
  if (Pool* found = Find(template_)) return found;
  return registerIfNotYetRegistered ? Register(template_) : nullptr;
}

host::SceneObject* PoolManager::Get(host::SceneObject& template_, host::Vec3 position, host::Quat rotation) {
  // GetPool cannot give null here: it either finds the pool or registers one, so only the element
  // needs a test.
  Poolable* element = Instance(template_.GetScene()).GetPool(template_, true)->GetElement(position, rotation);
  if (element == nullptr) return nullptr;
  element->Object().SetActive(true);
  return &element->Object();
}

}  // namespace Kovra::Examples::G4523
