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
    std::lock_guard<std::recursive_mutex> guard(Lock());
    if (T* live = _instance.Get()) return live;
    host::Scene* scene = CurrentScene();
    if (scene == nullptr) return nullptr;
    if (IsQuitting(*scene)) {
      host::Log::Warning("[#Singleton] Instance '" + FullName() +
                         "' already destroyed on application quit. Won't create again - returning null.");
      return nullptr;
    }
    if (T* found = scene->FindFirstActive<T>()) {
      _instance = found;
      if (found->Object().IsRoot()) found->Object().MarkPersistent();
    } else {
      host::Log::Info("[#Singleton] No object of type : " + FullName() + " found in scene. Creating");
      host::SceneObject& object = scene->CreateObject("[singleton] " + FullName());
      _instance = &object.AddComponent<T>();
      host::SceneObject* holder = scene->FindObjectByName("SingletonHolder");
      if (holder == nullptr) holder = &scene->CreateObject("SingletonHolder");
      object.SetParent(holder);
      holder->MarkPersistent();
    }
    if (scene->CountActive<T>() >= 2) {
      host::Log::Info(FullName());
      host::Log::Error("[Singleton] '" + Morvane::Library::SimpleTypeName<T>() +
                       "' Something went really wrong  - there should never be more than 1 "
                       "singleton! Reopening the scene might fix it.");
    }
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
    _instance = recorded != nullptr ? recorded : Me();
  }

  static void OnQuit() { applicationIsQuitting = true; }

 private:
  static const std::string& FullName() { return Morvane::Library::FullTypeName<T>(); }

  static host::Scene* CurrentScene() {
    host::Engine* engine = host::Engine::TryCurrent();
    return engine != nullptr ? &engine->GetScene() : nullptr;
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

  static inline host::Ref<T> _instance;
  static inline bool applicationIsQuitting = false;
};
