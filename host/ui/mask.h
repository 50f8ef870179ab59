#pragma once

#include "host/scene/component.h"

namespace host {

// Clips everything below its object to its rectangle (as a screen-axis box), for
// drawing and for touches alike. The object's own graphic shows unless switched off.
class Mask : public Component {
 public:
  bool ShowMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace host
