#pragma once

#include <array>
#include <vector>

#include "host/inject/injection_binder.h"
#include "registry/types/rils_interfaces.h"

// Chooses which rows one lost game shows: the rows that must come (A1, B1_1, C1_1) and a
// random draw of the other slots, at least one row, at most one per slot.
class RilsGeneralChooserModel : public IRilsGeneralChooserModel {
 public:
  enum class RilsPosition { Up = 0, Center = 1, Bottom = 2 };

  void Inject(host::inject::InjectionBinder& binder);
  void Postor();
  std::vector<IdRILS> GetRilsToShow() override;

  IRilsChooserRulesUp* rilsChooser_Up = nullptr;
  IRilsChooserRulesCenter* rilsChooser_Center = nullptr;
  IRilsChooserRulesBottom* rilsChooser_Bottom = nullptr;

 private:
  std::array<IRilsChooserRulesRow*, 3> rilsRowChoosers{};
  std::vector<IdRILS> chosenRils;
  std::array<bool, 3> rowsActivatedEstratte{};
  std::vector<RilsPosition> _notChoosenPositions;
  std::vector<IdRILS> rilsToShow;
};
