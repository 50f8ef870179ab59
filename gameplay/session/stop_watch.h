#pragma once

#include "foundation/time/date_time.h"

// Elapsed unscaled engine time with start, stop and reset; stopping keeps the elapsed
// time and starting again adds to it.
class StopWatch {
 public:
  void Start();
  void Stop();
  void Reset();
  bool IsRunning() const { return running_; }
  System::TimeSpan Elapsed() const;

 private:
  double accumulated_ = 0.0;
  double startedAt_ = 0.0;
  bool running_ = false;
};
