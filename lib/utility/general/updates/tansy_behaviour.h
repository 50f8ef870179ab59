#pragma once

#include <memory>

#include "host/scene/component.h"
#include "lib/utility/general/updates/tn_routine_yielder.h"

namespace Kovra::Utils::X5355 {

// A component that owns a yielder and steps its routines once per frame, after its own
// TansyUpdate.
class TansyBehaviour : public host::Component {
 public:
  std::shared_ptr<TansyRoutine> StartTansyRoutine(RoutinePtr routine) { return _yielder.StartRoutine(std::move(routine)); }
  std::shared_ptr<TansyRoutine> StartTansyRoutine(Enumerator&& routine) {
    return _yielder.StartRoutine(std::move(routine));
  }
  template <class T>
  std::shared_ptr<TansyRoutineOf<T>> StartTansyRoutine(RoutinePtr routine) {
    return _yielder.StartRoutine<T>(std::move(routine));
  }

  TNRoutineYielder& Yielder() { return _yielder; }

 protected:
  virtual void TansyUpdate() {}
  virtual void TansyAwake() {}
  virtual void TansyStart() {}
  virtual void TansyDestroy() {}

  void OnCreate() override { TansyAwake(); }
  void OnStart() override { TansyStart(); }
  void OnUpdate() override {
    // TansyUpdate may destroy this behaviour at once; its routines then go with it.
    const host::LifeHandle self = Life();
    TansyUpdate();
    if (self.Alive()) _yielder.ProcessRoutines();
  }
  void OnDestroy() override { TansyDestroy(); }

 private:
  TNRoutineYielder _yielder{Life()};
};

}  // namespace Kovra::Utils::X5355
