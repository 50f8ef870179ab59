#pragma once

#include "host/scene/component.h"
#include "host/scene/ref.h"

// A plain singleton: each instance records itself when created, the latest one winning.
// Nothing is looked up, created or removed.
template <class T>
class Singleton : public host::Component {
 public:
  // The last instance created, or null before any (or once it is destroyed).
  static T* Istance() { return istance_.Get(); }

 protected:
  static void SetIstance(T* instance) { istance_ = instance; }
  void OnCreate() override { SetIstance(static_cast<T*>(this)); }

 private:
  static inline host::Ref<T> istance_;
};
