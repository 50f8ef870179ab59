#pragma once

#include "gameplay/character/sizer_view.h"
#include "host/math/vec2.h"

// Scales the body picture with the character's drawn size.
class CharBodyApdapterView : public host::Component, public ICharGraphicAdapter {
 public:
  float ResizeTime = 0.1f;
  void OnCharSizeChanged(::Size size) override;
};

// Scales the face with the drawn size: in proportion below a threshold ratio of the full
// size, the full face scale from it on, the smaller of the two axes deciding.
class CharFaceAdapterView : public host::Component, public ICharGraphicAdapter {
 public:
  float ScaleWidthThreshold = 0.8f;
  float ScaleHeightThreshold = 0.5f;
  host::Vec2 FaceMaxScale{1.2f, 1.2f};
  float ScaleTime = 0.1f;

  void OnCharSizeChanged(::Size size) override;
  float GetAdjustedScale(float currentWidth, float currentHeight, float maxWidth, float maxHeigth) const;
};
