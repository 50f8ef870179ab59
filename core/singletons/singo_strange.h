#pragma once

#include "core/singletons/singo_state.h"
#include "host/inject/context.h"

// Singo's behaviour on the injectable view base: the view registers with its context
// first, then the singleton's creation step runs.
template <class T>
class SingoStrange : public host::inject::View {
 public:
  static T* me() { return SingoState<T>::Me(); }
  static bool isInScene() { return SingoState<T>::IsInScene(); }

 protected:
  void OnCreate() override {
    host::inject::View::OnCreate();
    SingoState<T>::OnCreated(static_cast<T&>(*this));
  }
  void OnApplicationQuit() override { SingoState<T>::OnQuit(); }
};
