#include "host/scene/scene.h"

#include <algorithm>

namespace host {

Scene::Scene() {
  // The destroy queues and the flush's lists trade storage at every flush: all four get
  // room for a frame's usual destructions up front.
  constexpr size_t kReservedDestructions = 32;
  objectsToDestroy_.reserve(kReservedDestructions);
  componentsToDestroy_.reserve(kReservedDestructions);
  flushingObjects_.reserve(kReservedDestructions);
  flushingComponents_.reserve(kReservedDestructions);
  deadObjects_.reserve(kReservedDestructions);
  deadComponents_.reserve(kReservedDestructions);
}

Scene::~Scene() { Clear(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& created = *object;
  created.parent_ = parent;
  // Made under a parent whose tear-down is running: it goes with the parent, unlisted.
  if (parent != nullptr && parent->tearingDown_) {
    created.tearingDown_ = true;
    created.destroyPending_ = true;
  }
  SiblingsOf(created).push_back(std::move(object));
  return created;
}

std::vector<std::unique_ptr<SceneObject>>& Scene::SiblingsOf(SceneObject& object) {
  return object.parent_ != nullptr ? object.parent_->children_ : roots_;
}

std::vector<Component*>& Scene::RollOf(uint32_t number) {
  if (number >= rolls_.size()) rolls_.resize(number + 1);
  return rolls_[number];
}

void Scene::SetLive(Component& component, bool live) {
  component.live_ = live;
  if (live) {
    Enrol(component);
    component.OnEnable();
  } else {
    Withdraw(component);
    component.OnDisable();
  }
}

void Scene::Enrol(Component& component) {
  if (component.type_ == nullptr || component.type_->RollNumber() == ComponentType::kNoRoll) return;
  std::vector<Component*>& roll = RollOf(component.type_->RollNumber());
  component.rollSlot_ = static_cast<uint32_t>(roll.size());
  roll.push_back(&component);
}

void Scene::Withdraw(Component& component) {
  if (component.type_ == nullptr || component.type_->RollNumber() == ComponentType::kNoRoll) return;
  std::vector<Component*>& roll = rolls_[component.type_->RollNumber()];
  if (rollWalks_ > 0) {
    // Moving the last one into the slot would hide it from the walk that is past here.
    roll[component.rollSlot_] = nullptr;
    rollHoles_ = true;
    return;
  }
  Component* last = roll.back();
  roll[component.rollSlot_] = last;
  last->rollSlot_ = component.rollSlot_;
  roll.pop_back();
}

void Scene::CloseRollHoles() const {
  rollHoles_ = false;
  for (std::vector<Component*>& roll : rolls_) {
    size_t kept = 0;
    for (Component* component : roll) {
      if (component == nullptr) continue;
      component->rollSlot_ = static_cast<uint32_t>(kept);
      roll[kept++] = component;
    }
    roll.resize(kept);
  }
}

void Scene::NumberSubtree(SceneObject& object, uint32_t& next) {
  for (const auto& component : object.components_) component->sceneOrder_ = next++;
  for (const auto& child : object.children_) NumberSubtree(*child, next);
}

void Scene::NumberSceneOrder() const {
  uint32_t next = 0;
  for (const auto& root : roots_) NumberSubtree(*root, next);
  sceneOrderStale_ = false;
}

namespace {

SceneObject* FindByName(const SceneObject& object, std::string_view name, bool includeInactive) {
  if (object.IsBeingDestroyed() || (!includeInactive && !object.ActiveSelf())) return nullptr;
  if (object.Name() == name) return const_cast<SceneObject*>(&object);
  for (size_t i = 0; i < object.ChildCount(); ++i) {
    if (SceneObject* found = FindByName(object.Child(i), name, includeInactive)) return found;
  }
  return nullptr;
}

}  // namespace

SceneObject* Scene::FindObjectByName(std::string_view name, bool includeInactive) const {
  for (const auto& root : roots_) {
    if (SceneObject* found = FindByName(*root, name, includeInactive)) return found;
  }
  return nullptr;
}

void Scene::QueueStart(Component& component) {
  // Its enable hook may have destroyed it, at once: that destruction has already taken it
  // off the lists, and an entry made now would outlive its memory.
  if (component.queuedForStart_ || component.destroyPending_) return;
  component.queuedForStart_ = true;
  pendingStart_.push_back(&component);
}

void Scene::Enlist(Component& component) {
  if (component.wants_ & Component::kWantsUpdate) updates_.push_back(&component);
  if (component.wants_ & Component::kWantsFixedStep) fixedSteps_.push_back(&component);
  if (component.wants_ & Component::kWantsLateUpdate) lateUpdates_.push_back(&component);
}

void Scene::RunStarts() {
  // A start may create components that must start in the same pass: they were created
  // before this frame's first update just as much as the others.
  WalkScope walk(*this);
  ++iterating_;
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* component = pendingStart_[i];
    if (component == nullptr) continue;
    component->queuedForStart_ = false;
    if (component->started_ || !component->live_ || component->destroyPending_) continue;
    component->started_ = true;
    Enlist(*component);
    component->OnStart();
  }
  --iterating_;
  pendingStart_.clear();
}

void Scene::RunPerFrame(std::vector<Component*>& list, uint8_t want, void (Component::*hook)()) {
  WalkScope walk(*this);
  ++iterating_;
  bool dropped = false;
  // Components started during this loop are appended and wait for the next frame.
  const size_t count = list.size();
  for (size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (component == nullptr) continue;
    if (!(component->wants_ & want)) {
      list[i] = nullptr;
      dropped = true;
      continue;
    }
    if (!component->live_ || component->destroyPending_) continue;
    (component->*hook)();
    // The hook may have destroyed its own object at once: a destruction empties the
    // component's slots in these lists, and the walk keeps its memory until it ends.
    if (list[i] == nullptr) continue;
    if (!(component->wants_ & want)) {
      list[i] = nullptr;
      dropped = true;
    }
  }
  --iterating_;
  if (dropped) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

void Scene::RunFixedSteps() { RunPerFrame(fixedSteps_, Component::kWantsFixedStep, &Component::OnFixedStep); }
void Scene::RunUpdates() { RunPerFrame(updates_, Component::kWantsUpdate, &Component::OnUpdate); }
void Scene::RunLateUpdates() { RunPerFrame(lateUpdates_, Component::kWantsLateUpdate, &Component::OnLateUpdate); }

void Scene::MarkSubtreePending(SceneObject& object) {
  object.destroyPending_ = true;
  for (const auto& component : object.components_) component->destroyPending_ = true;
  for (const auto& child : object.children_) MarkSubtreePending(*child);
}

void Scene::MarkSubtreeTearingDown(SceneObject& object) {
  object.tearingDown_ = true;
  for (const auto& child : object.children_) MarkSubtreeTearingDown(*child);
}

void Scene::ReleaseDead() {
  // A released object's destructors may destroy more; those wait for the next turn of
  // this loop instead of releasing from inside it.
  ++walks_;
  while (!deadComponents_.empty() || !deadObjects_.empty()) {
    while (!deadComponents_.empty()) {
      std::unique_ptr<Component> doomed = std::move(deadComponents_.back());
      deadComponents_.pop_back();
    }
    while (!deadObjects_.empty()) {
      std::unique_ptr<SceneObject> doomed = std::move(deadObjects_.back());
      deadObjects_.pop_back();
    }
  }
  --walks_;
}

void Scene::Destroy(SceneObject& object) {
  if (object.destroyPending_) return;
  MarkSubtreePending(object);
  objectsToDestroy_.push_back(&object);
}

void Scene::Destroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  componentsToDestroy_.push_back(&component);
}

void Scene::DestroyAllChildren(SceneObject& object) {
  for (const auto& child : object.children_) Destroy(*child);
}

void Scene::DestroyImmediate(SceneObject& object) { DestroyObjectNow(object); }

void Scene::DestroyImmediate(Component& component) { DestroyComponentNow(component); }

void Scene::FlushDestroyed() {
  // The outer flush works through member lists that keep their storage, so the queues
  // stop allocating once they have held the most a frame destroys; a flush started from
  // a destroy hook uses lists of its own.
  const bool outer = !flushing_;
  flushing_ = true;
  std::vector<Ref<Component>> ownComponents;
  std::vector<Ref<SceneObject>> ownObjects;
  std::vector<Ref<Component>>& components = outer ? flushingComponents_ : ownComponents;
  std::vector<Ref<SceneObject>>& objects = outer ? flushingObjects_ : ownObjects;
  // Destroy hooks may destroy more; keep going until nothing is pending.
  while (!objectsToDestroy_.empty() || !componentsToDestroy_.empty()) {
    components.swap(componentsToDestroy_);
    for (const Ref<Component>& ref : components) {
      if (Component* component = ref.Get()) DestroyComponentNow(*component);
    }
    components.clear();
    objects.swap(objectsToDestroy_);
    for (const Ref<SceneObject>& ref : objects) {
      if (SceneObject* object = ref.Get()) DestroyObjectNow(*object);
    }
    objects.clear();
  }
  if (!outer) return;
  flushing_ = false;
  holdDeadToFrameEnd_ = false;
  if (walks_ == 0) ReleaseDead();
}

void Scene::DisableSubtree(SceneObject& object) {
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (component.live_) SetLive(component, false);
  }
  for (size_t i = 0; i < object.children_.size(); ++i) DisableSubtree(*object.children_[i]);
}

void Scene::DestroyHooksSubtree(SceneObject& object) {
  object.destroyPending_ = true;
  for (size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    component.destroyPending_ = true;
    if (component.created_) {
      component.created_ = false;
      component.OnDestroy();
    }
  }
  for (size_t i = 0; i < object.children_.size(); ++i) DestroyHooksSubtree(*object.children_[i]);
}

void Scene::RetireSubtree(SceneObject& object) {
  for (const auto& component : object.components_) component->RetireLife();
  for (const auto& child : object.children_) RetireSubtree(*child);
  object.RetireLife();
}

void Scene::DropFromLists() {
  auto dying = [](Component* c) { return c != nullptr && c->destroyPending_ && !c->Life().Alive(); };
  for (auto* list : {&pendingStart_, &updates_, &fixedSteps_, &lateUpdates_}) {
    if (iterating_ > 0) {
      std::replace_if(list->begin(), list->end(), dying, nullptr);
    } else {
      list->erase(std::remove_if(list->begin(), list->end(),
                                 [&](Component* c) { return c == nullptr || dying(c); }),
                  list->end());
    }
  }
}

void Scene::DestroyObjectNow(SceneObject& object) {
  // A hook reached from this object's own tear-down, or an ancestor's, asking again: that
  // tear-down takes it, and starting a second one would pull the lists it walks away.
  if (!object.Life().Alive() || object.tearingDown_) return;
  WalkScope walk(*this);
  MarkSubtreeTearingDown(object);
  // Marked first, so that what the disable hooks do can tell a tear-down from a switch-off.
  MarkSubtreePending(object);
  DisableSubtree(object);
  DestroyHooksSubtree(object);
  RetireSubtree(object);
  DropFromLists();
  auto& siblings = SiblingsOf(object);
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
  if (it == siblings.end()) return;
  deadObjects_.push_back(std::move(*it));
  siblings.erase(it);
}

void Scene::DestroyComponentNow(Component& component) {
  if (!component.Life().Alive() || component.object_->tearingDown_) return;
  WalkScope walk(*this);
  component.destroyPending_ = true;
  if (component.live_) SetLive(component, false);
  if (component.created_) {
    component.created_ = false;
    component.OnDestroy();
  }
  component.RetireLife();
  DropFromLists();
  auto& owned = component.object_->components_;
  auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& p) { return p.get() == &component; });
  if (it == owned.end()) return;
  deadComponents_.push_back(std::move(*it));
  owned.erase(it);
}

std::vector<Ref<Component>> Scene::SnapshotCreatedComponents() const {
  std::vector<Ref<Component>> snapshot;
  VisitActiveObjects([&](const SceneObject& object) {
    for (const auto& component : object.components_) {
      if (component->created_ && !component->destroyPending_) snapshot.emplace_back(component.get());
    }
    return true;
  });
  return snapshot;
}

void Scene::SendApplicationPause(bool paused) {
  for (const Ref<Component>& ref : SnapshotCreatedComponents()) {
    if (Component* c = ref.Get()) c->OnApplicationPause(paused);
  }
}

void Scene::SendApplicationFocus(bool focused) {
  for (const Ref<Component>& ref : SnapshotCreatedComponents()) {
    if (Component* c = ref.Get()) c->OnApplicationFocus(focused);
  }
}

void Scene::SendApplicationQuit() {
  quitting_ = true;
  for (const Ref<Component>& ref : SnapshotCreatedComponents()) {
    if (Component* c = ref.Get()) c->OnApplicationQuit();
  }
}

void Scene::Clear() {
  clearing_ = true;
  // A root whose tear-down is already running (Clear reached from one of its hooks) is
  // left to that tear-down, which takes it off the roots.
  for (size_t i = 0; i < roots_.size();) {
    SceneObject& root = *roots_[i];
    if (root.tearingDown_) {
      ++i;
      continue;
    }
    DestroyObjectNow(root);
  }
  FlushDestroyed();
  pendingStart_.clear();
  updates_.clear();
  fixedSteps_.clear();
  lateUpdates_.clear();
  clearing_ = false;
}

}  // namespace host
