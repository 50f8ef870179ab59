#pragma once

#include <vector>

#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/scene/scene_object.h"
#include "navigation/i_unit.h"
#include "navigation/units/i_bridge.h"

// The base of every screen, popup and most overlays: finds the visual root (the first
// child) and the unit's own bridges, registers with the navigator when created and
// leaves it when destroyed, so the navigator never calls a unit that is gone.
class CommonScreenUnit : public host::Component, public IUnit {
 public:
  void CommonEnableBridges();
  void CommonDisableBridges();

  void VisuOn();
  void VisuOff();
  void VisuOnSafe();
  void VisuOffSafe();
  void VisuLocalScale1();
  void VisuLocalScale0();
  void CheckForWarmup() const;

  host::SceneObject* Visu() const { return myVisu.Get(); }
  const std::vector<IBridge*>& Bridges() const { return bridges; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  virtual void SetInitialState() {}

  host::Ref<host::SceneObject> myVisu;
  std::vector<IBridge*> allBridges;
  std::vector<IBridge*> bridges;
  OnCompleted onShowCompleted;
  OnCompleted onHideCompleted;
  bool warmapped = false;

 private:
  void CollectBridges();
};
