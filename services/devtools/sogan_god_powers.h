#pragma once

#include "core/singletons/mono_strange.h"
#include "services/devtools/dev_inspector.h"

// The developer's best-score switch: announces `newBestScore` as a new record, which
// the cloud save hears as it hears a real one.
class SoganGodPowers : public MonoStrange {
 public:
  int newBestScore = 0;
  bool setNewBestScoreInSogan = false;

  void InjectGodBestScore() { setNewBestScoreInSogan = true; }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  DevInspector inspector_{"SoganGodPowers"};
};
