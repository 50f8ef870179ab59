/*
 * Steps a four-stage envelope by frame time. Stages run from 0 to 3 and 4 means ended, which is
 * also where a new envelope rests, so Tick gives 0 until Reset or SetStage moves it.
 */
#include "lib/utility/runtime/time/pasr_timer.h"

#include <algorithm>

namespace Kovra::Timex {

PasrEnvelope::PasrEnvelope(float pause, float attack, float sustain, float release)
    : stageTime{pause, attack, sustain, release} {}

float PasrEnvelope::Tick(float deltaTime) {
  if (stage < 0 || stage > 3) {
    value = 0;
    return 0;
  }
  // A full stage is left on the next Tick, so its end value is returned once and surplus time is
  // dropped. With an attack of 0.5 and ticks of 0.3, value goes 0.6, then 1, and the third tick
  // enters the sustain.
  bool advance = timer >= 1;
  for (;;) {
    const float duration = stageTime[static_cast<size_t>(stage)];
    // Stages of zero length are skipped within the same call, which also avoids dividing by zero.
    if (!advance && duration != 0) {
      timer = std::min(timer + deltaTime / duration, 1.0f);
      switch (stage) {
        case 0: value = 0; break;
        case 1: value = timer; break;
        case 2: value = 1; break;
        default: value = 1 - timer; break;
      }
      return value;
    }
    timer = 0;
    ++stage;
    advance = false;
    if (stage == 4) {
      value = 0;
      return 0;
    }
  }
}

void PasrEnvelope::Reset() {
  stage = 0;
  timer = 0;
  value = 0;
  queriedSustain = false;
  queriedFinished = false;
}

bool PasrEnvelope::reachedSustain() {
  if (queriedSustain || stage < 2) return false;
  queriedSustain = true;
  return true;
}

bool PasrEnvelope::reachedRelease() {
  if (queriedRelease || stage < 3) return false;
  queriedRelease = true;
  return true;
}

bool PasrEnvelope::reachedFinished() {
  if (stage != 4 || queriedFinished) return false;
  queriedFinished = true;
  return true;
}

PasrTimer::PasrTimer(float pause, float attack, float sustain, float release)
    : PasrEnvelope(pause, attack, sustain, release) {
  Init(pause, attack, sustain, release);
}

void PasrTimer::Init(float pause, float attack, float sustain, float release) {
  stageTime = {pause, attack, sustain, release};
  stage = 4;
  // Marked as already reported, so a timer that was set up but not run announces no end.
  queriedFinished = true;
}

void PasrTimer::Complete() {
  timer = 0;
  value = 0;
  queriedSustain = false;
  queriedFinished = false;
  stage = 4;
}

}  // namespace Kovra::Timex
