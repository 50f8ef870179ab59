#pragma once

#include "host/scene/component.h"
#include "registry/types/screenshot_layer_state.h"

// Artwork meant only for shared pictures: hidden from its start, shown just before a
// screenshot and hidden again just after it.
class LogoToShareMonom : public host::Component {
 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  void OnScreenshotLayerStateChanged(ScreenshotLayerState state);
};
