#pragma once

#include "host/scene/component.h"

class StopWatch;

// Measures how long the application runs in the foreground, and logs it at quit.
class GameTimeTracker : public host::Component {
 protected:
  void OnStart() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  StopWatch* appRunningWatch = nullptr;
};
