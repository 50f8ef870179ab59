#pragma once

#include "host/scene/component.h"
#include "host/scene/ref.h"

class GPSpeedShowerView;

// The speed read-out's mediator: it takes the view on its own object when created and
// adds nothing of its own; the read-out updates itself.
class GPSpeedShowerMediator : public host::Component {
 public:
  host::Ref<GPSpeedShowerView> myView;

  virtual void OnRegister() {}
  virtual void OnRemove() {}

 protected:
  void OnCreate() override;
  void OnDestroy() override { OnRemove(); }
};
