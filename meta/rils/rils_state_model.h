#pragma once

#include <map>
#include <vector>

#include "registry/types/rils_interfaces.h"

// Which offer rows are marked shown; switching a row's view goes through its Toggler id.
class RilsStateModel : public IRilsStateModel {
 public:
  void Postor();
  void SetRilsShown(std::span<const IdRILS> rows) override;
  void HideRilsShown() override;
  void AddRilsShown(IdRILS id, bool toggleOn) override;
  void RemoveRilsShown(IdRILS id, bool toggleOff) override;
  bool IsRilsShown(IdRILS id) override;

 private:
  // Ordered by value, which is the order HideRilsShown walks.
  std::map<IdRILS, bool> rilsShowed;
};
