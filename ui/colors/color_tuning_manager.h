#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_set>
#include <vector>

#include "host/scene/component.h"
#include "registry/types/i_tuning_color_setter.h"
#include "ui/colors/i_tuning_color_to.h"

class ColorTuningManager;

// The palette source: every lookup re-reads the category from its tune view, so edits of
// the authored colours are seen by the next painting.
class TuningColorsHolder : public ITuningColorTO {
 public:
  // The candidates of a category: the tune view's own array, or its one default colour.
  struct Candidates {
    const std::vector<host::Color>* shared = nullptr;
    std::vector<host::Color> own;
    const std::vector<host::Color>& Colors() const { return shared != nullptr ? *shared : own; }
  };

  explicit TuningColorsHolder(ColorTuningManager& manager) : _manager(manager) {}

  std::optional<host::Color> GetColor(ColorCategory category) const override;

  std::map<ColorCategory, Candidates> ColorsTable;
  int32_t PickedCandidate = 0;

 private:
  ColorTuningManager& _manager;
};

// Pushes the picked candidate of the palette to every registered setter, at its first
// frame and whenever the pick changes.
class ColorTuningManager : public host::Component {
 public:
  int32_t pickedCandidate = 0;

  ColorTuningManager() : _tuningColorsHolder(*this) {}

  void RegisterColorTuner(ITuningColorSetter* setter);
  void RemoveColorTuner(ITuningColorSetter* setter);
  void SetTuningColors(ITuningColorSetter* setter);
  void ApplyPickedCandidate();
  void updatedCategory(ColorCategory category);
  void initTable();

  const TuningColorsHolder& Holder() const { return _tuningColorsHolder; }
  size_t SetterCount() const { return tuningColorSetters.size(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnUpdate() override;

 private:
  TuningColorsHolder _tuningColorsHolder;
  bool isInited = false;
  std::unordered_set<ITuningColorSetter*> tuningColorSetters;
  std::vector<ITuningColorSetter*> _paintOrder;
};
