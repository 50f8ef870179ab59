/*
 * Reaches a transform through its scene object's handle, so a dead object yields null instead of a
 * transform.
 */
#include "host/scene/ref.h"

#include "host/scene/scene_object.h"

namespace host {

Ref<Transform>::Ref(Transform* transform)
    : object_(transform != nullptr ? &transform->Object() : nullptr) {}

Transform* Ref<Transform>::Get() const {
  SceneObject* object = object_.Get();
  return object != nullptr ? &object->GetTransform() : nullptr;
}

}  // namespace host
