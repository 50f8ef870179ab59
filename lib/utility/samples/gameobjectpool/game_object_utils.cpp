/*
 * Helpers for tearing down, switching, animating and naming scene objects. The pointer overloads
 * return quietly on null, while those taking a reference need an existing object. Both
 * child-destroying loops run from the last child to the first, because removing a child can
 * shorten the list under them.
 */
#include "lib/utility/samples/gameobjectpool/game_object_utils.h"

#include "host/render/clip_animator.h"
#include "host/scene/scene.h"

namespace Kovra::Examples::x3278 {

void GameObjectUtils::DestroyChildren(host::SceneObject* object, bool removeFromParent) {
  if (object == nullptr || object->IsBeingDestroyed()) return;
  // With three children the indices run 2, 1, 0: detaching child 2 leaves 0 and 1 in place,
  // whereas counting up would skip children.
  for (size_t i = object->ChildCount(); i-- > 0;) {
    host::SceneObject& child = object->Child(i);
    if (removeFromParent) child.SetParent(nullptr, true);
    child.GetScene().Destroy(child);
  }
}

void GameObjectUtils::DestroyChildrenImmediately(host::SceneObject& object) {
  for (size_t i = object.ChildCount(); i-- > 0;) object.GetScene().DestroyImmediate(object.Child(i));
}

void GameObjectUtils::SetActiveIfExists(host::SceneObject* object, bool active) {
  if (object != nullptr && !object->IsBeingDestroyed()) object->SetActive(active);
}

void GameObjectUtils::SetAllActive(bool active, const std::vector<host::SceneObject*>* objects) {
  if (objects == nullptr) return;
  for (host::SceneObject* object : *objects) SetActiveIfExists(object, active);
}

void GameObjectUtils::Destroy(host::SceneObject* object) {
  if (object != nullptr) object->GetScene().Destroy(*object);
}

void GameObjectUtils::Destroy(host::Component* component) {
  if (component != nullptr) component->GetScene().Destroy(*component);
}

void GameObjectUtils::FindAndPlayAnimation(host::SceneObject& object, const host::AnimationClipPtr& clip) {
  auto* animator = object.GetComponentInChildren<host::ClipAnimator>();
  if (animator == nullptr || !clip) return;
  // A state already under the clip's name is kept and played, even if it was added with a
  // different clip.
  if (!animator->HasState(clip->Name())) animator->AddState(clip->Name(), clip);
  animator->Play(clip->Name());
}

std::string GameObjectUtils::GetHierarchicalPath(const host::SceneObject& object) {
  std::string path = object.Name();
  // Icon under Panel under Root grows from Icon to Panel/Icon to Root/Panel/Icon; a parentless
  // object gives just its name.
  for (const host::SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent())
    path = parent->Name() + "/" + path;
  return path;
}

}  // namespace Kovra::Examples::x3278
