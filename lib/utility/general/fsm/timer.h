#pragma once

namespace Kovra::Utils::X32556 {

// A countdown driven by its owner: started with a duration, ticked down to 0, with the
// time left before the last tick kept so callers can ask whether that tick crossed a mark.
class Timer {
 public:
  void Start(float duration);
  void Tick(float elapsedSeconds);
  // Ticks by the current engine frame's duration.
  void Tick();
  void Reset();
  void Stop();
  void Clear();
  void AddTime(float seconds);

  bool IsDone() const { return _timer == 0.0f; }
  bool IsStarted() const { return _time != 0.0f; }
  float TimeLeft() const { return _timer; }
  float TimeLeftPercent() const;
  float Elapsed() const { return _time - _timer; }
  float ElapsedPercent() const;
  float TimeLeftPercentAccelerated(float exponent) const;
  float ElapsedPercentAccelerated(float exponent) const;
  bool JustPassed(float timeLeftMark) const;
  bool JustPassedTimeElapsed(float elapsedMark) const;

  bool Paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  float PreviousTimeLeft() const { return _previousTimer; }

 private:
  float _time = 0.0f;
  float _timer = 0.0f;
  float _previousTimer = 0.0f;
  bool paused_ = false;
};

}  // namespace Kovra::Utils::X32556
