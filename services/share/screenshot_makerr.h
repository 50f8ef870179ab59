#pragma once

#include "host/scene/component.h"

// Stand-in until sharing lands: the maker of share screenshots; a game start drops the
// texture of the last one.
class ScreenshotMakerr : public host::Component {
 public:
  virtual void DestroyLastTakeTex() { ++destroyedTextures; }
  int destroyedTextures = 0;
};
