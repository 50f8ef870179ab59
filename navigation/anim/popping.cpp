/*
 * Scales a transform to a target size, either in one assignment or through an eased tween; an
 * element's Show and Hide pass their own transform, easing and duration to the shared static Pop.
 */
#include "navigation/anim/popping.h"

#include "host/math/vec3.h"
#include "host/tween/tween_service.h"

void PoppingAnimManager::Pop(host::Transform& go, Animode animode, host::Ease ease, float scale, float time,
                             OnCompleted onCompleted) {
  if (animode == Animode::OneFrame) {
    go.SetLocalScale(host::Vec3(scale, scale, scale));
    return;
  }
  if (animode != Animode::MultiFrame) return;
  host::TweenService& tweens = host::TweenService::Current();
  // Two tweens on one transform would both write its scale, so the older ones are ended before the
  // new one starts.
  tweens.CompleteAll(go);
  host::Tween tween = tweens.Scale(go, host::Vec3(scale, scale, scale), time).SetEase(ease);
  if (onCompleted) tween.OnComplete([done = std::move(onCompleted)] { done(); });
}

void PoppingElement::Show(Animode animode, OnCompleted onCompleted) {
  PoppingAnimManager::Pop(GetTransform(), animode, popInEase, 1, popTime, std::move(onCompleted));
}

void PoppingElement::Hide(Animode animode, OnCompleted onCompleted) {
  PoppingAnimManager::Pop(GetTransform(), animode, popOutEase, 0, popTime, std::move(onCompleted));
}
