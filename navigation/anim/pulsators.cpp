/*
 * Drives a throbbing scale or text alpha from a sine wave over accumulated frame time. A repeating
 * scheduler job calls Pulse, which works out the wave at the current elapsed, advances it and
 * writes the value. Each write starts from the stored original instead of the last result, so
 * steps do not compound, and disabling resets elapsed and puts the original back.
 */
#include "navigation/anim/pulsators.h"

#include <cmath>
#include <numbers>

#include "host/scene/scene_object.h"
#include "host/engine/engine.h"

namespace {

float Throb(float elapsed, float speed, float power) {
  // The sine is shifted from -1..1 to 0..1, so the power gets no negative base. With power 1,
  // elapsed 0 gives 0.5; at speed 10 a full cycle takes 0.1 of elapsed.
  const float s = std::sin(elapsed * speed * std::numbers::pi_v<float> * 2);
  return std::pow(0.5f * s + 0.5f, power);
}

// The pulse phase moves by frame time, which is also why a job steps at most once a frame:
// catching up on a repeat interval shorter than a frame would speed the throb up.
host::ScheduledCall StartPulsing(float startingDelay, float repeatRate, int32_t repeats,
                                 const host::Tracked& owner, auto pulse) {
  return host::Scheduler::Current().Repeat(
      {.firstDelay = startingDelay, .interval = repeatRate, .count = repeats},
      [pulse](int) { pulse(host::Engine::Current().Time().DeltaTime()); }, &owner);
}

}  // namespace

void ScalePulsator::OnStart() {
  originalScale = GetTransform().LocalScale();
  _job = StartPulsing(startingDelay, repeatRate, repeats, *this, [this](float frameTime) { Pulse(frameTime); });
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

void ScalePulsator::OnDisable() {
  _job.Pause();
  elapsed = 0;
  GetTransform().SetLocalScale(originalScale);
}

void TextAlphaPulsator::OnCreate() {
  if (text == nullptr) text = GetComponent<host::UIText>();
  // Read once at creation, so a later alpha set from outside is overwritten by the next pulse.
  if (text != nullptr) originalAlpha = text->GetColor().a;
}

void TextAlphaPulsator::OnEnable() {
  // A job left running would advance the same elapsed as the new one and double the speed.
  jobRepeat.Kill();
  jobRepeat = StartPulsing(startingDelay, repeatRate, repeats, *this, [this](float frameTime) { Pulse(frameTime); });
}

void TextAlphaPulsator::SetAlpha(float alpha) {
  if (text == nullptr) return;
  // Starting from the current colour keeps red, green and blue as other code set them.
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
  jobRepeat.Kill();
}
