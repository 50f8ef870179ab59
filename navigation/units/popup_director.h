#pragma once

#include "core/singletons/singo.h"
#include "host/math/vec2.h"
#include "host/tween/ease.h"

// The scene-wide settings of the pop-in punch of popups.
class PopupDirector : public Singo<PopupDirector> {
 public:
  host::Vec2 PunchScaleVect{0.1f, 0.1f};
  float punchDur = 0.22f;
  int punchVibrato = 1;
  float punchElast = 10.0f;
  host::Ease punchEase = host::Ease::Linear;
};
