#pragma once

#include "core/singletons/singo_state.h"
#include "host/scene/component.h"

// The lazy scene singleton: T::me() finds the one instance in the scene or, when there is
// none, creates it under the persistent holder "SingletonHolder". A second instance
// removes its own scene object when it is created, and after the application has begun
// to quit none is looked up or created again. Every subclass names itself as T; one that
// overrides OnCreate or OnApplicationQuit calls this base's first.
template <class T>
class Singo : public host::Component {
 public:
  static T* me() { return SingoState<T>::Me(); }
  // True while an instance is recorded and alive; never looks one up or creates one.
  static bool isInScene() { return SingoState<T>::IsInScene(); }

 protected:
  void OnApplicationQuit() override { SingoState<T>::OnQuit(); }
  void OnCreate() override { SingoState<T>::OnCreated(static_cast<T&>(*this)); }
};
