#pragma once

#include "gameplay/park/char_cut_rule.h"
#include "host/scene/component.h"

// Cuts the character down to its overlap with the current zone.
class CharCutterMonos : public host::Component {
 public:
  bool ActiveRatioFilter = true;
  float charMinRatio = 1.0f;
  bool ActiveMinSizeFilter = true;

  // Both sizers take the cut size about their own centres, then the cut is announced.
  CutInfo Cut();
  void ApplyCutOnPlayerTransform(const CutResult& result);
  void ApplyCutOnCharGraphic(const CutResult& result);
};
