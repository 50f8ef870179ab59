#pragma once

#include <functional>
#include <vector>

#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

namespace Morvane::Library {

// Implemented by components of pooled objects that want to know when the pool hands the
// object out or takes it back (every such component of the object is told).
class IPoolable {
 public:
  virtual ~IPoolable() = default;
  virtual void OnSpawned() {}
  virtual void OnDespawned() {}
};

// A pool of copies of one template. The host has no object cloning, so the template is a
// function that builds one copy under the given parent (null once the parent is gone:
// the copy then goes to the scene's roots). Idle copies are handed out oldest first;
// copies keep whatever active state they were built with.
class GPool {
 public:
  using Template = std::function<host::SceneObject&(host::SceneObject* parent)>;

  GPool(Template makeCopy, host::SceneObject& parent, int preloaded = 0);

  void Instantiate(int quantity);
  // An idle copy, one more built first when none is idle; told it was spawned.
  host::SceneObject& Spawn();
  // The spawned copy's component of type T, or null when it has none; the copy leaves
  // the pool either way.
  template <class T>
  T* Spawn() {
    return Spawn().GetComponent<T>();
  }
  // Tells the copy it was despawned and makes it idle again; a copy that is already idle
  // is left alone (a warning), so it can never be handed out twice.
  void Despawn(host::SceneObject& object);
  // Destroys every idle copy; copies handed out are not touched.
  void Clear();

  size_t IdleCount() const { return _availableInstances.size(); }

  static constexpr const char* SPAWN_METHOD_NAME = "OnSpawned";
  static constexpr const char* DESPAWN_METHOD_NAME = "OnDespawned";

 private:
  Template template_;
  host::Ref<host::SceneObject> _parent;
  std::vector<host::Ref<host::SceneObject>> _availableInstances;
};

}  // namespace Morvane::Library

namespace Kovra::Extensions {

// Destroys every direct child of the node at the end of the frame (the host's deferred
// destruction), so the children stay listed until then.
void DestroyAllChildren(host::SceneObject& node);

}  // namespace Kovra::Extensions
