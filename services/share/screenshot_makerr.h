#pragma once

#include "gameplay/session/loss_flow_services.h"
#include "host/scene/component.h"

// Stand-in until sharing lands: the maker of share screenshots; a game start drops the
// texture of the last one.
class ScreenshotMakerr : public host::Component, public IShareScreenshotHolder {
 public:
  void DestroyLastTakeTex() override { ++destroyedTextures; }
  int destroyedTextures = 0;
};
