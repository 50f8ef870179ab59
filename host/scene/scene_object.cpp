#include "host/scene/scene_object.h"

#include <algorithm>

#include "host/scene/scene.h"

namespace host {

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() {
  RetireLife();
  // Children and components go before the members they may still point into.
  children_.clear();
  components_.clear();
}

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  Scene::WalkScope walk(scene_);
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) PropagateActivity(nowActive);
}

void SceneObject::PropagateActivity(bool nowActive) {
  // Index loops: a hook may add components or children to this very object, or destroy
  // some (the caller's walk scope keeps the memory of what it destroys).
  for (size_t i = 0; i < components_.size();) {
    Component& component = *components_[i];
    if (!component.destroyPending_) {
      if (nowActive) {
        Activate(component);
      } else if (component.live_) {
        scene_.SetLive(component, false);
      }
    }
    i = IndexAfter(components_, i, &component);
  }
  for (size_t i = 0; i < children_.size();) {
    SceneObject& child = *children_[i];
    if (child.activeSelf_) child.PropagateActivity(nowActive);
    i = IndexAfter(children_, i, &child);
  }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Scene::WalkScope walk(scene_);
  Component& added = *component;
  added.object_ = this;
  components_.push_back(std::move(component));
  scene_.SceneOrderChanged();
  // Added while this object's tear-down runs (from one of its hooks): the tear-down has
  // already listed what it retires and unlists, so this one gets no hooks and no lists and
  // goes with its object.
  if (tearingDown_) {
    added.destroyPending_ = true;
    return;
  }
  if (!ActiveInHierarchy()) return;
  Activate(added);
  if (!added.Life().Alive()) scene_.HoldDeadToFrameEnd();
}

void SceneObject::Activate(Component& component) {
  if (!component.created_) {
    component.created_ = true;
    component.OnCreate();
  }
  if (component.enabled_ && !component.live_ && !component.destroyPending_ && ActiveInHierarchy()) {
    scene_.SetLive(component, true);
    if (!component.started_) scene_.QueueStart(component);
  }
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_) return;
  for (SceneObject* p = parent; p != nullptr; p = p->parent_) {
    if (p == this) return;  // would make a cycle
  }
  // A subtree whose tear-down is running keeps what it holds and takes in nothing: its
  // tear-down retires and releases the subtree as it found it.
  if (tearingDown_ || (parent != nullptr && parent->tearingDown_)) return;
  Scene::WalkScope walk(scene_);
  const Vec3 worldPosition = transform_.Position();
  const Quat worldRotation = transform_.Rotation();
  const Vec3 worldScale = transform_.LossyScale();
  const bool wasActive = ActiveInHierarchy();

  auto& from = scene_.SiblingsOf(*this);
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  parent_ = parent;
  scene_.SiblingsOf(*this).push_back(std::move(self));
  scene_.SceneOrderChanged();

  if (keepWorldPosition) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const Vec3 parentScale = parent != nullptr ? parent->transform_.LossyScale() : Vec3{1, 1, 1};
    auto divide = [](float v, float s) { return s != 0.0f ? v / s : v; };
    transform_.SetLocalScale({divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                              divide(worldScale.z, parentScale.z)});
  }
  const bool nowActive = ActiveInHierarchy();
  if (wasActive != nowActive) PropagateActivity(nowActive);
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = scene_.SiblingsOf(const_cast<SceneObject&>(*this));
  for (size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) return static_cast<int>(i);
  }
  return -1;
}

void SceneObject::SetSiblingIndex(size_t index) {
  auto& siblings = scene_.SiblingsOf(*this);
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  std::unique_ptr<SceneObject> self = std::move(*it);
  siblings.erase(it);
  index = std::min(index, siblings.size());
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
  scene_.SceneOrderChanged();
}

SceneObject* SceneObject::FindChild(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name_ == name && !child->destroyPending_) return child.get();
  }
  return nullptr;
}

Transform& Component::GetTransform() const { return object_->GetTransform(); }
Scene& Component::GetScene() const { return object_->GetScene(); }
const std::string& Component::Name() const { return object_->Name(); }

bool Component::IsActiveAndEnabled() const { return live_; }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Activate reads the component after its hooks, which may destroy it at once.
  Scene::WalkScope walk(GetScene());
  enabled_ = enabled;
  if (destroyPending_ || !object_->ActiveInHierarchy()) return;
  if (enabled) {
    object_->Activate(*this);
  } else if (live_) {
    object_->GetScene().SetLive(*this, false);
  }
}

}  // namespace host
