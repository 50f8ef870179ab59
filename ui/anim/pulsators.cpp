/*
 * Throbs a scale or a text alpha with a shared sine curve. A PulseClock decides in which frames a
 * step falls, and the phase advances by the frame time of those frames. Values are computed from
 * the stored original, so steps do not add up.
 */
#include "ui/anim/pulsators.h"

#include <cmath>
#include <numbers>

#include "host/scene/scene_object.h"
#include "host/engine/engine.h"

namespace {

// Maps the sine from -1..1 to 0..1 before raising it to the power. It starts mid-swing: at elapsed
// 0 with power 1 it gives 0.5. A speed of 10 means a cycle of 0.1 s.
float Throb(float elapsed, float speed, float power) {
  const float s = std::sin(elapsed * speed * std::numbers::pi_v<float> * 2);
  return std::pow(0.5f * s + 0.5f, power);
}

}  // namespace

void PulseClock::Start(float startingDelay, float repeatRate, int32_t repeats) {
  _running = repeats != 0;
  _untilNext = startingDelay;
  _repeatRate = repeatRate;
  _left = repeats;
}

bool PulseClock::Advance(float seconds) {
  if (!_running) return false;
  _untilNext -= seconds;
  if (_untilNext > 0) return false;
  // At most one step a frame: the pulse phase moves by frame time, so catching up on a
  // repeat interval shorter than a frame would speed the throb up.
  _untilNext = _repeatRate > 0 ? std::fmod(_untilNext, _repeatRate) + _repeatRate : 0;
  if (_left > 0 && --_left == 0) _running = false;
  return true;
}

void ScalePulsator::OnStart() {
  originalScale = GetTransform().LocalScale();
  _clock.Start(startingDelay, repeatRate, repeats);
}

void ScalePulsator::OnUpdate() {
  const float frameTime = host::Engine::Current().Time().DeltaTime();
  if (_clock.Advance(frameTime)) Pulse(frameTime);
}

void ScalePulsator::Pulse(float frameTime) {
  if (!pulsate) {
    GetTransform().SetLocalScale(originalScale);
    return;
  }
  const float b = Throb(elapsed, scaleSpeed, scalePower);
  elapsed += frameTime;
  const host::Vec3 factor = host::Vec3::One() + scaleInfluence * b;
  GetTransform().SetLocalScale(
      host::Vec3(originalScale.x * factor.x, originalScale.y * factor.y, originalScale.z * factor.z));
}

// The clock is not stopped, so its remaining wait and repeats carry over, unlike in the text
// pulsator.
void ScalePulsator::OnDisable() {
  elapsed = 0;
  GetTransform().SetLocalScale(originalScale);
}

void TextAlphaPulsator::OnCreate() {
  if (text == nullptr) text = GetComponent<host::UIText>();
  if (text != nullptr) originalAlpha = text->GetColor().a;
}

void TextAlphaPulsator::OnEnable() { _clock.Start(startingDelay, repeatRate, repeats); }

void TextAlphaPulsator::OnUpdate() {
  const float frameTime = host::Engine::Current().Time().DeltaTime();
  if (_clock.Advance(frameTime)) Pulse(frameTime);
}

void TextAlphaPulsator::SetAlpha(float alpha) {
  if (text == nullptr) return;
  host::Color color = text->GetColor();
  color.a = alpha;
  text->SetColor(color);
}

void TextAlphaPulsator::Pulse(float frameTime) {
  if (!pulsate) {
    SetAlpha(originalAlpha);
    return;
  }
  const float b = Throb(elapsed, alphaSpeed, alphaPower);
  elapsed += frameTime;
  SetAlpha(originalAlpha * (1 + alphaInfluence * b));
}

void TextAlphaPulsator::OnDisable() {
  elapsed = 0;
  SetAlpha(originalAlpha);
  _clock.Stop();
}
