#pragma once

#include "core/initers/i_initer.h"
#include "host/scene/component.h"

// The frame settings step: no waiting for the display's refresh and 60 frames per second,
// which the window's run loop keeps; it also sets up the operation waits by starting
// operation -1, which never ends and that nobody waits on. When the component starts it
// sizes the tween pool and the delayed-call scheduler.
class AppSettingsIniter : public host::Component, public IStartupStep {
 public:
  static constexpr int kTargetFrameRate = 60;
  static constexpr int kTweenCapacity = 300;
  static constexpr int kSequenceCapacity = 50;
  static constexpr int kScheduledCallPool = 50;
  static constexpr int kScheduledCallsMadeAhead = 40;

  void Initialize() override;
  StartupStep Step() const override { return StartupStep::FrameSettings; }

 protected:
  void OnStart() override;
};
