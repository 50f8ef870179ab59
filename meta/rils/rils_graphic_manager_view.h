#pragma once

#include "host/scene/component.h"

// The row views' common tuning, published in Keeper. Stand-in until the row views are
// built: it only tells how long one row's entry lasts.
class RILSGraphicManagerView : public host::Component {
 public:
  // True with the entry duration of the row views, false with 0 when there are none.
  bool GetRilsAnimInDurationSafe(float& duration) const {
    duration = hasRowViews ? totalAnimInDur : 0.0f;
    return hasRowViews;
  }

  float totalAnimInDur = 0.45f;
  bool hasRowViews = true;

 protected:
  void OnCreate() override;
};
