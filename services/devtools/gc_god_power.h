#pragma once

#include "host/scene/component.h"
#include "services/devtools/dev_inspector.h"

// The developer's memory switches. This host has no garbage collector: a collection is
// the host's memory clean-up request, and unloading lets the resource caches drop what
// nothing drew in the last frame. Both log what they did.
class GCGodPower : public host::Component {
 public:
  bool triggerGC = false;
  bool unloadUnused = false;

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  DevInspector inspector_{"GCGodPower"};
};
