#pragma once

#include <array>

namespace Kovra::Timex {

// The envelope both timers share: pause, attack, sustain and release stages turning
// elapsed time into a value 0..1, with one-shot queries for reaching each stage.
class PasrEnvelope {
 public:
  float Tick(float deltaTime);
  float GetValue() const { return value; }
  // Starts the envelope from its pause.
  void Reset();
  // Ends at once; a running envelope still reports its end once.
  void Stop() { stage = 4; }
  bool isFinished() const { return stage == 4; }
  bool reachedSustain();
  bool reachedRelease();
  bool reachedFinished();
  int GetStage() const { return stage; }
  void SetStage(int newStage) {
    stage = newStage;
    timer = 0;
  }
  float TotalTime() const { return stageTime[0] + stageTime[1] + stageTime[2] + stageTime[3]; }

 protected:
  PasrEnvelope(float pause, float attack, float sustain, float release);

  int stage = 4;
  std::array<float, 4> stageTime{};
  float timer = 0;
  float value = 0;
  bool queriedSustain = false;
  bool queriedRelease = false;
  bool queriedFinished = true;
};

class PasrTimer : public PasrEnvelope {
 public:
  PasrTimer(float pause, float attack, float sustain, float release);

  void Init(float pause, float attack, float sustain, float release);
  float GetPauseTime() const { return stageTime[0]; }
  float GetAttackTime() const { return stageTime[1]; }
  float GetSustainTime() const { return stageTime[2]; }
  float GetReleaseTime() const { return stageTime[3]; }
  float GetDuration() const { return TotalTime(); }
  // Jumps to the end; reachedFinished reports it once more.
  void Complete();
};

// The same envelope without the extras.
class PasrTimerZ : public PasrEnvelope {
 public:
  PasrTimerZ(float pause, float attack, float sustain, float release)
      : PasrEnvelope(pause, attack, sustain, release) {}
};

}  // namespace Kovra::Timex
