#pragma once

#include <cstdint>

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/scene/ref.h"
#include "host/schedule/scheduler.h"
#include "host/ui/ui_text.h"

// Both pulsators step on a repeating job: a first step after startingDelay, then one every
// repeatRate (at most one a frame), repeats times in all (-1: without end).

// Makes an element's scale throb around the scale it had on its first frame. Its job is
// held while the object is off and goes on where it was when it is back.
class ScalePulsator : public host::Component {
 public:
  bool pulsate = true;
  float startingDelay = 0.1f;
  float repeatRate = 0.01f;
  int32_t repeats = -1;
  float scaleSpeed = 10;
  float scalePower = 1;
  host::Vec3 scaleInfluence{0.2f, 0.2f, 0};
  float elapsed = 0;
  host::Vec3 originalScale = host::Vec3::One();

 protected:
  void OnStart() override;
  void OnEnable() override { _job.Resume(); }
  void OnDisable() override;

 private:
  void Pulse(float frameTime);
  host::ScheduledCall _job;
};

// Makes a text's alpha throb, up to 1.2 times its own alpha with the defaults. Every
// enabling starts its job afresh.
class TextAlphaPulsator : public host::Component {
 public:
  bool pulsate = true;
  float startingDelay = 0.1f;
  float repeatRate = 0.01f;
  int32_t repeats = -1;
  float alphaSpeed = 10;
  float alphaPower = 1;
  float alphaInfluence = 0.2f;
  host::Ref<host::UIText> text;
  float elapsed = 0;
  float originalAlpha = 1;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetAlpha(float alpha);
  void Pulse(float frameTime);
  host::ScheduledCall jobRepeat;
};
