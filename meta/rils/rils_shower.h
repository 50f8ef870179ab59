#pragma once

#include <vector>

#include "host/inject/injection_binder.h"
#include "registry/types/rils_interfaces.h"

// Reveals the rows of one lost game one after another inside operation 264003, and marks
// them shown.
class RilsShower : public IRilsShower {
 public:
  static constexpr float DefaultShowDelay = 0.4f;
  // Top and bottom with nothing between them stand further apart.
  static constexpr float TopAndBottomShowDelay = 0.5f;

  void Inject(host::inject::InjectionBinder& binder);
  void ShowRils() override;

  IRilsGeneralChooserModel* rilsGeneralChooserModel = nullptr;
  IRilsStateModel* rilsStateModel = nullptr;

  std::vector<IdRILS> rilsToShow;
  float RilsShowDelay_TUNE = DefaultShowDelay;
  float singleRilsAnimInDuration = 0.0f;
  float TotalShowingAllRilsAnimDuration = 0.0f;
};
