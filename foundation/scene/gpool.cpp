/*
 * Recycles scene objects by keeping the idle ones in a list that is filled at the back and emptied
 * from the front. Spawn builds a copy only when no live idle one remains, and Despawn puts an
 * object back. Objects that are out are not recorded, so the caller must return them.
 */
#include "foundation/scene/gpool.h"

#include <algorithm>

#include "host/log/log.h"
#include "host/scene/scene.h"

namespace Morvane::Library {

namespace {

template <class Hook>
void TellPoolables(host::SceneObject& object, Hook hook) {
  // Spawning and despawning happen in play: no list per call.
  object.ForEachComponent<IPoolable>([hook](IPoolable& poolable) { (poolable.*hook)(); });
}

}  // namespace

GPool::GPool(Template makeCopy, host::SceneObject& parent, int preloaded)
    : template_(std::move(makeCopy)), _parent(&parent) {
  Instantiate(preloaded);
}

void GPool::Instantiate(int quantity) {
  // New copies become idle without any hook being called; a quantity of zero or less builds
  // nothing.
  for (int i = 0; i < quantity; ++i) _availableInstances.emplace_back(&template_(_parent.Get()));
}

host::SceneObject& GPool::Spawn() {
  // Copies destroyed by someone else while idle are skipped.
  std::erase_if(_availableInstances, [](const host::Ref<host::SceneObject>& copy) { return !copy; });
  if (_availableInstances.empty()) Instantiate(1);
  host::SceneObject* copy = _availableInstances.front().Get();
  // The copy leaves the list before its hooks run, so a hook that spawns again gets another one.
  // With A and B idle, Spawn gives A; despawning A leaves B, A.
  _availableInstances.erase(_availableInstances.begin());
  TellPoolables(*copy, &IPoolable::OnSpawned);
  return *copy;
}

void GPool::Despawn(host::SceneObject& object) {
  const host::Ref<host::SceneObject> ref(&object);
  if (std::find(_availableInstances.begin(), _availableInstances.end(), ref) != _availableInstances.end()) {
    host::Log::Warning("GPool: " + object.Name() + " is already idle; despawned twice", object.Name());
    return;
  }
  TellPoolables(object, &IPoolable::OnDespawned);
  _availableInstances.push_back(ref);
}

void GPool::Clear() {
  for (const auto& copy : _availableInstances) {
    if (copy) copy->GetScene().Destroy(*copy);
  }
  // Dropping the references at once keeps a later Spawn from handing out a destroyed copy.
  _availableInstances.clear();
}

}  // namespace Morvane::Library

namespace Kovra::Extensions {

void DestroyAllChildren(host::SceneObject& node) { node.GetScene().DestroyAllChildren(node); }

}  // namespace Kovra::Extensions
