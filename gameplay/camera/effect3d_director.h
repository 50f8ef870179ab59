#pragma once

#include "registry/pg_sig.h"
#include "core/singletons/singo.h"
#include "host/math/vec2.h"
#include "host/math/vec3.h"
#include "host/tween/ease.h"

// The tuning of the pseudo-3D look: the shadows under the platforms and the character,
// and the character's idle animation, read by the zone and character views.
class Effect3D_Director : public Singo<Effect3D_Director> {
 public:
  float platHitFloorDuration = 0.25f;
  bool platDoFade = false;
  host::Vec2 platShadowOffset{0.4f, -0.4f};
  float platShadowAlpha = 0.16f;
  bool overrideDefPlatShadowAlpha = false;
  float platShadowAlphaDEF = 0.16f;
  host::Vec2 charShadowOffset{0.38f, -0.42f};
  bool overrideCharShadowAlpha = false;
  float charShadowAlpha = 0.1412f;
  float charShadowAlphaDEF = 0.1412f;
  float charShadowHitsFloorDuration = 0.2f;
  float charShadowHitsAlpha = 1.0f;
  float charShadowEnterDelay = 0.4f;
  float charShadowEnterDuration = 0.2f;
  float charIdleFirstStartingDelay = 0.7f;
  float charIdleStartingDelay = 0.7f;
  float charIdleAnimatorSpeedMultiplier = 2.0f;
  float charIdleOutSpeed = 0.2f;
  host::Vec3 charIdleSelectionScreenScaleTarget{0.92f, 0.92f, 0.0f};
  float charIdleSelectionScreenScaleTime = 0.8f;
  float charIdleSelectionScreenInitialDelay = 0.4f;
  float charIdleSelectionScreenExitDelay = 0.1f;
  host::Ease charIdleSelectionScreenEase = host::Ease::InSine;

  // The views re-apply the tuning.
  void SendVarsUpdatedSignal() const { pgSIG::UI().Effect3dUnpdated.Fire(); }
};
