/*
 * Turns each drawn size of the character into a scale for its body and its face, reached over a
 * short time through ScaleOver.
 */
#include "gameplay/character/char_graphic_adapters.h"

#include <algorithm>

#include "foundation/constants/game_constants.h"
#include "gameplay/shared/scale_over.h"

// Each axis is the share of the full size, so half the maximum width gives an x scale of 0.5.
void CharBodyApdapterView::OnCharSizeChanged(::Size size) {
  ScaleOver(GetTransform(),
            host::Vec3(size.width / GameConstants::CHAR_MAX_SIZE.x, size.height / GameConstants::CHAR_MAX_SIZE.y, 0.0f),
            ResizeTime);
}

// With the default thresholds, 0.4 of the full width gives 0.4 / 0.8 = 0.5 and 0.5 of the full
// height gives 1.2, so the face scale is 0.5.
float CharFaceAdapterView::GetAdjustedScale(float currentWidth, float currentHeight, float maxWidth,
                                            float maxHeigth) const {
  const float rw = currentWidth / maxWidth;
  const float sx = rw < ScaleWidthThreshold ? rw / ScaleWidthThreshold : FaceMaxScale.x;
  const float rh = currentHeight / maxHeigth;
  const float sy = rh < ScaleHeightThreshold ? rh / ScaleHeightThreshold : FaceMaxScale.y;
  return std::min(sx, sy);
}

void CharFaceAdapterView::OnCharSizeChanged(::Size size) {
  const float s =
      GetAdjustedScale(size.width, size.height, GameConstants::CHAR_MAX_SIZE.x, GameConstants::CHAR_MAX_SIZE.y);
  ScaleOver(GetTransform(), host::Vec3(s, s, GetTransform().LocalScale().z), ScaleTime);
}
