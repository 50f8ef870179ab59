#pragma once

#include <span>
#include <vector>

#include "core/persistence/i_persistent.h"
#include "registry/types/i_rils_shower.h"
#include "registry/types/id_rils.h"

// The lose-screen offer-row services, each bound in the global injection context as one
// instance shared by every context.

// The model of one row: whether it may be shown now.
class ISingleRilsModel {
 public:
  virtual ~ISingleRilsModel() = default;
  virtual void SetIdRils(IdRILS id) = 0;
  virtual IdRILS GetIdRils() const = 0;
  virtual bool CanBeShown() = 0;
};

// clang-format off
class IGetFreeGiftRILSModel : public ISingleRilsModel {};
class ITimeToNextFreeGiftRILSModel : public ISingleRilsModel {};
class IGetPrizeRILSModel : public ISingleRilsModel {};
class IWatchToGetMoneyRILSModel : public ISingleRilsModel {};
class ICoinsToGoRILSModel : public ISingleRilsModel {};
// clang-format on

class IRateGameRILSModel : public ISingleRilsModel, public IPersistent {
 public:
  // The player asked to rate the game: the row is not offered again.
  virtual void PGaveReview() = 0;
};

// Finds a row's model by its id; null for rows without one (R0, O9).
class IRilsModelBij {
 public:
  virtual ~IRilsModelBij() = default;
  virtual ISingleRilsModel* getRilsModelById(IdRILS id) = 0;
};

// The rule of one slot of the lose screen.
class IRilsChooserRulesRow {
 public:
  virtual ~IRilsChooserRulesRow() = default;
  // The slot's rows that may be shown now, in table order (refilled at each call).
  virtual const std::vector<IdRILS>& GetAwailable() = 0;
  // The slot's pick, R0 when it has nothing.
  virtual IdRILS GetChoosenRils() = 0;
};

// clang-format off
class IRilsChooserRulesUp : public IRilsChooserRulesRow {};
class IRilsChooserRulesCenter : public IRilsChooserRulesRow {};
class IRilsChooserRulesBottom : public IRilsChooserRulesRow {};
// clang-format on

// Which rows are shown on the lose screen now; the flows that return to it swap single rows.
class IRilsStateModel {
 public:
  virtual ~IRilsStateModel() = default;
  virtual void SetRilsShown(std::span<const IdRILS> rows) = 0;
  virtual void HideRilsShown() = 0;
  virtual void AddRilsShown(IdRILS id, bool toggleOn) = 0;
  virtual void RemoveRilsShown(IdRILS id, bool toggleOff) = 0;
  virtual bool IsRilsShown(IdRILS id) = 0;
};

// Chooses the rows of one lost game: at most one per slot, top to bottom, never none.
class IRilsGeneralChooserModel {
 public:
  virtual ~IRilsGeneralChooserModel() = default;
  virtual std::vector<IdRILS> GetRilsToShow() = 0;
};
