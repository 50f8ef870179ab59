#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/scene/component.h"
#include "host/scene/life.h"
#include "host/scene/transform.h"

namespace host {

class Scene;

// A named node of the scene: active flag, parent and ordered children, a transform and
// components. Objects own their children and components; the scene owns the roots.
class SceneObject : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  Scene& GetScene() const { return scene_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  // Editor-visibility bits (hidden in the hierarchy, not saved, ...); the host stores
  // them for tools and gives them no meaning of its own.
  uint32_t HideFlags() const { return hideFlags_; }
  void SetHideFlags(uint32_t flags) { hideFlags_ = flags; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  void SetActive(bool active);

  // Kept for the call sites that ask for it; with one scene every object already persists.
  void MarkPersistent() { persistent_ = true; }
  bool IsPersistent() const { return persistent_; }
  bool IsBeingDestroyed() const { return destroyPending_; }

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }

  SceneObject* Parent() const { return parent_; }
  bool IsRoot() const { return parent_ == nullptr; }
  // Moves this object under a new parent (or to the roots), at the end of the sibling
  // list. With keepWorldPosition the world position, rotation and scale stay put.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(size_t index) const { return *children_.at(index); }
  int SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  SceneObject* FindChild(std::string_view name) const;

  // The reference stays valid until the end of the frame even when the component's
  // OnCreate destroyed it (or its object) at once: the caller may then still read it,
  // ask its Life() or take a Ref, which reads as none, but must not keep it past the frame.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.Component::type_ = &ComponentType::Of<T>();
    Attach(std::move(component));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* typed = c->template As<T>()) return typed;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    GetComponents(found);
    return found;
  }
  // Appends them to `out`: a caller that keeps its list allocates nothing once the list
  // is long enough.
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (c->destroyPending_) continue;
      if (auto* typed = c->template As<T>()) out.push_back(typed);
    }
  }
  // Calls f(T&) for each, in order, without a list. Components are read by position as
  // the walk reaches them, so one that f adds is visited too. f may destroy components
  // or this very object: the walk goes on after the component it called, or stops once
  // this object is gone.
  template <class T, class F>
  void ForEachComponent(F&& f) const {
    const LifeHandle self = Life();
    for (size_t i = 0; i < components_.size();) {
      Component* c = components_[i].get();
      if (c->destroyPending_) {
        ++i;
        continue;
      }
      auto* typed = c->template As<T>();
      if (typed == nullptr) {
        ++i;
        continue;
      }
      f(*typed);
      if (!self.Alive()) return;
      i = IndexAfter(components_, i, c);
    }
  }

  // This object first, then its descendants depth-first in child order.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
      if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }

  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    GetComponents(out);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }

  // This object first, then its ancestors.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
      if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
  }

  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_.at(index); }

  // Where a walk by position over list goes on after a call made for list[index], which
  // may have removed entries: just after that entry, or at index when it was itself removed.
  template <class E>
  static size_t IndexAfter(const std::vector<std::unique_ptr<E>>& list, size_t index, const E* entry) {
    if (index < list.size() && list[index].get() == entry) return index + 1;
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].get() == entry) return i + 1;
    }
    return index;
  }

 private:
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  // Runs creation and enabling for a component whose object is (now) active.
  void Activate(Component& component);
  // Called on a change of effective activity of this subtree.
  void PropagateActivity(bool nowActive);

  Scene& scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  uint32_t hideFlags_ = 0;
  bool activeSelf_ = true;
  bool persistent_ = false;
  bool destroyPending_ = false;
  bool tearingDown_ = false;  // its immediate destruction (or an ancestor's) is running
  SceneObject* parent_ = nullptr;
  Transform transform_{*this};
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
  return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return object_->GetComponentInParent<T>();
}

}  // namespace host
