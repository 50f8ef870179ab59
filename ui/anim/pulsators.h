#pragma once

#include <cstdint>

#include "host/math/vec3.h"
#include "host/scene/component.h"
#include "host/ui/ui_text.h"

// The timing both pulsators share: a first run after a delay, then one every repeat
// interval, a given number of times (-1: without end). Paused while the object is off,
// since a disabled component gets no frames.
class PulseClock {
 public:
  void Start(float startingDelay, float repeatRate, int32_t repeats);
  void Stop() { _running = false; }
  // Whether a pulse step falls in this frame.
  bool Advance(float seconds);

 private:
  bool _running = false;
  float _untilNext = 0;
  float _repeatRate = 0;
  int32_t _left = -1;
};

// Makes an element's scale throb around the scale it had on its first frame.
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
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void Pulse(float frameTime);
  PulseClock _clock;
};

// Makes a text's alpha throb, up to 1.2 times its own alpha with the defaults.
class TextAlphaPulsator : public host::Component {
 public:
  bool pulsate = true;
  float startingDelay = 0.1f;
  float repeatRate = 0.01f;
  int32_t repeats = -1;
  float alphaSpeed = 10;
  float alphaPower = 1;
  float alphaInfluence = 0.2f;
  host::UIText* text = nullptr;
  float elapsed = 0;
  float originalAlpha = 1;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;
  void OnDisable() override;

 private:
  void SetAlpha(float alpha);
  void Pulse(float frameTime);
  PulseClock _clock;
};
