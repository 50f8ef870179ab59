#pragma once

#include "host/scene/scene.h"

namespace host {

// Depth-first over the scene's active objects that are not being destroyed, roots and
// children in order, without allocating. visit(SceneObject&) returns whether to go into
// the object's children.
template <class F>
void VisitActiveObjects(SceneObject& object, F& visit) {
  if (!object.ActiveSelf() || object.IsBeingDestroyed()) return;
  if (!visit(object)) return;
  for (size_t i = 0; i < object.ChildCount(); ++i) VisitActiveObjects(object.Child(i), visit);
}

template <class F>
void VisitActiveObjects(const Scene& scene, F&& visit) {
  for (size_t i = 0; i < scene.RootCount(); ++i) VisitActiveObjects(scene.Root(i), visit);
}

// Calls f(T&) for every enabled component of type T on an active object, in scene order.
template <class T, class F>
void ForEachActiveComponent(SceneObject& object, F&& f) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    Component& component = object.ComponentAt(i);
    if (!component.Enabled() || component.IsBeingDestroyed()) continue;
    if (T* typed = component.template As<T>()) f(*typed);
  }
}

// Whether a component still takes part in the frame. A destruction in progress takes the
// object's subtree out of play at once, components and all, including anything added
// under it since; a walk would not go into it, and a component found on a roll is asked.
inline bool InPlay(const Component& component) {
  if (component.IsBeingDestroyed()) return false;
  for (const SceneObject* o = &component.Object(); o != nullptr; o = o->Parent()) {
    if (o->IsBeingDestroyed()) return false;
  }
  return true;
}

template <class T, class F>
void ForEachActiveComponent(const Scene& scene, F&& f) {
  VisitActiveObjects(scene, [&f](SceneObject& object) {
    ForEachActiveComponent<T>(object, f);
    return true;
  });
}

}  // namespace host
