#pragma once

#include <mutex>
#include <string>

#include "core/util/type_name.h"
#include "host/engine/engine.h"
#include "host/log/log.h"
#include "host/scene/ref.h"
#include "host/scene/scene.h"

// The shared working of the lazy scene singletons Singo<T> and SingoStrange<T>: one set
// of statics per T, the lookup-or-create of `me`, and the creation and quit steps the
// two bases run from their hooks.
template <class T>
class SingoState {
 public:
  static T* Me() {
    // Scene objects live on the main thread, so the live instance, asked for many times a
    // frame, is read without the lock; the lock keeps a lookup-or-create whole.
    if (T* live = _instance.Get()) return live;
    std::lock_guard<std::recursive_mutex> guard(Lock());
    if (T* live = _instance.Get()) return live;
    host::Scene* scene = CurrentScene();
    if (scene == nullptr) return nullptr;
    if (IsQuitting(*scene)) {
      host::Log::Warning("[#Singleton] Instance '" + FullName() +
                         "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    if (Find(*scene) == nullptr) {
      // Asked for again before the component being made is attached (from its constructor):
      // a second creation would recurse without end, so the caller is told instead.
      if (creating) {
        host::Log::Error("[#Singleton] Instance '" + FullName() +
                         "' asked for while it is being created, before it can be found - returning null.");
        return nullptr;
      }
      Create(*scene);
    }
    WarnIfMany(*scene);
    return _instance.Get();
  }

  static bool IsInScene() { return _instance.Alive(); }

  // Creation step: a second instance removes its whole object; the first is recorded.
  static void OnCreated(T& self) {
    T* recorded = _instance.Get();
    if (recorded != nullptr && recorded != &self) {
      host::Log::Info("[SINGLETON]Duplicate instance of " + FullName() + " found. Removing " +
                      self.Object().Name() + " and gameobject");
      self.GetScene().Destroy(self.Object());
      return;
    }
    if (recorded == &self) return;
    // The lookup `me` would run, in the component's own scene and without creating: it finds
    // this component unless another active one is there. A component the lookup cannot
    // see (made after the quit, or below an object being destroyed) is the instance itself,
    // so `me` never answers null, or makes a second one, while it lives.
    host::Scene& scene = self.GetScene();
    if (!IsQuitting(scene) && Find(scene) != nullptr) WarnIfMany(scene);
    if (!_instance.Alive()) _instance = &self;
  }

  static void OnQuit() { applicationIsQuitting = true; }

 private:
  static const std::string& FullName() { return Morvane::Library::FullTypeName<T>(); }

  static host::Scene* CurrentScene() {
    host::Engine* engine = host::Engine::TryCurrent();
    return engine != nullptr ? &engine->GetScene() : nullptr;
  }

  // Records the active instance of the scene, if any; one on a root object persists.
  static T* Find(host::Scene& scene) {
    T* found = scene.FindFirstActive<T>();
    _instance = found;
    if (found != nullptr && found->Object().IsRoot()) found->Object().MarkPersistent();
    return found;
  }

  static void Create(host::Scene& scene) {
    host::Log::Info("[#Singleton] No object of type : " + FullName() + " found in scene. Creating");
    host::SceneObject& object = scene.CreateObject("[singleton] " + FullName());
    {
      const CreationMark mark;
      _instance = &object.AddComponent<T>();
    }
    host::SceneObject* holder = scene.FindObjectByName("SingletonHolder");
    if (holder == nullptr) holder = &scene.CreateObject("SingletonHolder");
    object.SetParent(holder);
    holder->MarkPersistent();
  }

  static void WarnIfMany(const host::Scene& scene) {
    if (scene.CountActive<T>() < 2) return;
    host::Log::Info(FullName());
    host::Log::Error("[Singleton] '" + Morvane::Library::SimpleTypeName<T>() +
                     "' Something went really wrong  - there should never be more than 1 "
                     "singleton! Reopening the scene might fix it.");
  }

  // The quit mark belongs to the run that quit: a later engine's scene, which has not
  // quit, starts with singletons allowed again.
  static bool IsQuitting(const host::Scene& scene) {
    if (applicationIsQuitting && !scene.IsQuitting()) applicationIsQuitting = false;
    return applicationIsQuitting;
  }

  // Re-entrant: adding the component runs its creation step, which reads `me` again.
  static std::recursive_mutex& Lock() {
    static std::recursive_mutex lock;
    return lock;
  }

  // Set while `me` adds the component, the constructor included; cleared however that ends.
  struct CreationMark {
    CreationMark() { creating = true; }
    ~CreationMark() { creating = false; }
    CreationMark(const CreationMark&) = delete;
    CreationMark& operator=(const CreationMark&) = delete;
  };

  static inline host::Ref<T> _instance;
  static inline bool applicationIsQuitting = false;
  static inline bool creating = false;
};
