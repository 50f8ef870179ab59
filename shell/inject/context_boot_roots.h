#pragma once

#include <memory>
#include <stdexcept>

#include "shell/inject/global_context.h"
#include "shell/inject/scene_context.h"
#include "host/inject/context.h"
#include "host/inject/injection_binder.h"

// The two scene components that create the game's contexts. Each keeps its context's
// injection binder for code the container does not inject.
template <class ContextType>
class ContextBootRoot : public host::inject::ContextRoot {
 public:
  // The instance bound to T; made, injected and post-constructed at the first request.
  // Fails with a clear error when the root has not been created yet.
  template <class T>
  static T* GetBinding() {
    if (InjectionBinder == nullptr) {
      throw std::logic_error("GetBinding called before the context root was created");
    }
    return InjectionBinder->template GetInstance<T>();
  }

  static inline host::inject::InjectionBinder* InjectionBinder = nullptr;

 protected:
  void OnCreate() override {
    SetContext(std::make_unique<ContextType>(*this));
    InjectionBinder = &GetContext()->injectionBinder();
  }
  void OnDestroy() override {
    if (InjectionBinder == &GetContext()->injectionBinder()) InjectionBinder = nullptr;
    host::inject::ContextRoot::OnDestroy();
  }
};

class GlobalContextBootRoot : public ContextBootRoot<GlobalContext> {};
// Also offers the scene editor's listing commands, for finding objects while authoring;
// the game never calls them. Each writes one line per active object of its kind to the
// log, the kind's label and the object's name, with the object as the line's context.
class SceneContextBootRoot : public ContextBootRoot<SceneContext> {
 public:
  void FindAllParticleSystem() const;
  void FindAllScreenTexts() const;
  void FindAllWorldTexts() const;
  void FindAllButtons() const;
};
