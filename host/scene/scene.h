#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/scene/ref.h"
#include "host/scene/scene_object.h"

namespace host {

// The loaded scene: the root objects and the per-frame lists of components. Components
// are called in the order they were started; destruction is deferred to the end of the
// frame so that code running in a frame never meets a freed object.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);

  size_t RootCount() const { return roots_.size(); }
  SceneObject& Root(size_t index) const { return *roots_.at(index); }

  // Depth-first over the roots in order; inactive objects only when asked.
  SceneObject* FindObjectByName(std::string_view name, bool includeInactive = false) const;

  template <class T>
  T* FindFirstActive() const {
    T* found = nullptr;
    VisitActiveObjects([&](const SceneObject& object) {
      found = object.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }

  template <class T>
  std::vector<T*> FindAllActive() const {
    std::vector<T*> found;
    VisitActiveObjects([&](const SceneObject& object) {
      object.GetComponents(found);
      return true;
    });
    return found;
  }

  template <class T>
  size_t CountActive() const {
    return FindAllActive<T>().size();
  }

  // The roll of one kind of component: the live components of the classes that name it
  // as their RollKind (see Component), so that a service visiting every one of them each
  // frame need not walk the scene. In no particular order; SceneOrderOf gives the scene's.
  // A component whose destruction is pending stays on it until its OnDisable.
  // Calls f(T&) for each enrolled T. f may enrol and withdraw components, or destroy them
  // and their objects: one withdrawn meanwhile is not met any more, one enrolled
  // meanwhile is met too. While a walk runs, a withdrawal leaves a hole that the walk
  // steps over; the last walk out closes the holes.
  template <class T, class F>
  void ForEachEnrolled(F&& f) const {
    const uint32_t number = TypeNumber<T>();
    if (number >= rolls_.size()) return;
    RollWalk walk(*this);
    // Read afresh at every step: f may add rolls, which moves them all.
    for (size_t i = 0; i < rolls_[number].size(); ++i) {
      if (Component* component = rolls_[number][i]) f(*static_cast<T*>(component));
    }
  }

  // The component's place in the scene's order (roots and children in order, an object
  // before its children, its components in the order they were added): of two
  // components, the one met first by a depth-first walk has the smaller number. Numbered
  // again, by a walk of the whole scene, after objects were moved or components added.
  uint32_t SceneOrderOf(const Component& component) const {
    if (sceneOrderStale_) NumberSceneOrder();
    return component.sceneOrder_;
  }

  // Held by every walk over objects or components that calls out to them (the scene's
  // own, and any other that may meet an immediate destruction): what such a destruction
  // frees is released once the last walk has ended, so the walk may go on reading its
  // lists. It still asks a handle (Ref) before calling anything that may have died.
  class WalkScope {
   public:
    // A walk over a scene it only reads still meets what its callbacks destroy.
    explicit WalkScope(const Scene& scene) : scene_(const_cast<Scene&>(scene)) { ++scene_.walks_; }
    ~WalkScope() {
      if (--scene_.walks_ == 0 && !scene_.holdDeadToFrameEnd_) scene_.ReleaseDead();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

   private:
    Scene& scene_;
  };

  // Deferred: the object and its subtree go at the end of the frame.
  void Destroy(SceneObject& object);
  void Destroy(Component& component);
  void DestroyAllChildren(SceneObject& object);
  // For the few places that must not wait for the end of the frame. The hooks run and
  // every handle reads as none before these return; an object already on its way out
  // (its own tear-down or an ancestor's is running) is left to that tear-down. The memory
  // itself is released once no walk of the scene is running, so a walk that a hook
  // interrupts never steps on freed memory.
  void DestroyImmediate(SceneObject& object);
  void DestroyImmediate(Component& component);

  // Frame phases, called by the engine in its fixed order.
  void RunStarts();
  void RunFixedSteps();
  void RunUpdates();
  void RunLateUpdates();
  void FlushDestroyed();

  void SendApplicationPause(bool paused);
  void SendApplicationFocus(bool focused);
  void SendApplicationQuit();
  bool IsQuitting() const { return quitting_; }

  // Tears everything down with the disable and destroy hooks, roots in order.
  void Clear();
  // True while Clear runs: hooks reached from a tear-down can tell it from play.
  bool IsClearing() const { return clearing_; }

 private:
  friend class SceneObject;
  friend class Component;

  class RollWalk {
   public:
    explicit RollWalk(const Scene& scene) : scene_(scene) { ++scene_.rollWalks_; }
    ~RollWalk() {
      if (--scene_.rollWalks_ == 0 && scene_.rollHoles_) scene_.CloseRollHoles();
    }
    RollWalk(const RollWalk&) = delete;
    RollWalk& operator=(const RollWalk&) = delete;

   private:
    const Scene& scene_;
  };
  void CloseRollHoles() const;

  template <class F>
  void VisitActiveObjects(F&& visit) const {
    for (const auto& root : roots_) {
      if (!VisitActive(*root, visit)) return;
    }
  }
  template <class F>
  static bool VisitActive(const SceneObject& object, F& visit) {
    if (!object.activeSelf_ || object.destroyPending_) return true;
    if (!visit(object)) return false;
    for (const auto& child : object.children_) {
      if (!VisitActive(*child, visit)) return false;
    }
    return true;
  }

  // From the call to Destroy on, the subtree neither runs its frames nor is found.
  static void MarkSubtreePending(SceneObject& object);
  static void MarkSubtreeTearingDown(SceneObject& object);
  void ReleaseDead();
  // What was destroyed at once is released only by the end-of-frame flush (or a clear):
  // AddComponent hands out a reference to a component whose OnCreate destroyed it.
  void HoldDeadToFrameEnd() { holdDeadToFrameEnd_ = true; }
  void QueueStart(Component& component);
  // Switches the component on or off: its live flag, its roll and its hook.
  void SetLive(Component& component, bool live);
  void Enrol(Component& component);
  void Withdraw(Component& component);
  void SceneOrderChanged() { sceneOrderStale_ = true; }
  void NumberSceneOrder() const;
  static void NumberSubtree(SceneObject& object, uint32_t& next);
  void Enlist(Component& component);
  void RunPerFrame(std::vector<Component*>& list, uint8_t want, void (Component::*hook)());
  void DestroyObjectNow(SceneObject& object);
  void DestroyComponentNow(Component& component);
  void DisableSubtree(SceneObject& object);
  void DestroyHooksSubtree(SceneObject& object);
  void RetireSubtree(SceneObject& object);
  void DropFromLists();
  std::vector<Ref<Component>> SnapshotCreatedComponents() const;
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(SceneObject& object);
  std::vector<Component*>& RollOf(uint32_t number);

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updates_;
  std::vector<Component*> fixedSteps_;
  std::vector<Component*> lateUpdates_;
  // By the kind's type number. Mutable for the walks of a const scene, which close the
  // holes their callers' withdrawals left.
  mutable std::vector<std::vector<Component*>> rolls_;
  mutable int rollWalks_ = 0;
  mutable bool rollHoles_ = false;
  std::vector<Ref<SceneObject>> objectsToDestroy_;
  std::vector<Ref<Component>> componentsToDestroy_;
  // What the running flush works through (swapped with the queues above).
  std::vector<Ref<SceneObject>> flushingObjects_;
  std::vector<Ref<Component>> flushingComponents_;
  // Destroyed at once but not yet released (see WalkScope).
  std::vector<std::unique_ptr<SceneObject>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  int walks_ = 0;
  bool holdDeadToFrameEnd_ = false;
  mutable bool sceneOrderStale_ = false;
  bool flushing_ = false;
  int iterating_ = 0;
  bool quitting_ = false;
  bool clearing_ = false;
};

}  // namespace host
