#pragma once

#include "core/singletons/singo.h"
#include "host/scene/component.h"
#include "host/scene/transform.h"
#include "host/tween/ease.h"
#include "navigation/i_unit.h"

// Pops a transform in (scale 1) or out (scale 0) by navigator mode: OneFrame at once,
// without a completion call; MultiFrame as a tween that first sends running tweens on the
// transform to their end. Other modes do nothing.
class PoppingAnimManager : public Singo<PoppingAnimManager> {
 public:
  float popTime = 0.15f;
  host::Ease defaultPopInEase = host::Ease::Linear;
  host::Ease defaultPopOutEase = host::Ease::Linear;

  float ShowAnimTime() const { return popTime; }
  float HideAnimTime() const { return popTime; }

  void Show(host::Transform& go, Animode animode) { Show(go, animode, defaultPopInEase); }
  void Show(host::Transform& go, Animode animode, host::Ease ease) { Pop(go, animode, ease, 1, popTime, nullptr); }
  void Hide(host::Transform& go, Animode animode) { Hide(go, animode, defaultPopOutEase); }
  void Hide(host::Transform& go, Animode animode, host::Ease ease) { Pop(go, animode, ease, 0, popTime, nullptr); }

  static void Pop(host::Transform& go, Animode animode, host::Ease ease, float scale, float time,
                  OnCompleted onCompleted);
};

// The same pop on the element's own transform, with its own settings.
class PoppingElement : public host::Component {
 public:
  float popTime = 0.15f;
  host::Ease popInEase = host::Ease::Linear;
  host::Ease popOutEase = host::Ease::Linear;

  float ShowAnimTime() const { return popTime; }
  float HideAnimTime() const { return popTime; }

  void Show(Animode animode, OnCompleted onCompleted = nullptr);
  void Hide(Animode animode, OnCompleted onCompleted = nullptr);
};

// The shared settings of the endless punch pulse of some offer and gift views.
class GeneralAnimDirector : public Singo<GeneralAnimDirector> {
 public:
  float PerpetualPunch_maxScale = 1.2f;
  float PerpetualPunch_scaleTime = 0.4f;
};
